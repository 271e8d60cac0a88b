// A JavaScript library for the browser build (emcc --js-library): how often
// Emscripten's OpenAL (library_openal.js, 3.1.6) wakes the page.
//
// Every context runs a timer, by default every 25 ms, that looks at every
// source to queue Web Audio buffers 100 ms ahead. The game's sounds are all
// static buffers (one-shot effects, two looping ambiences): a one-shot is
// queued whole when it starts, a loop loops in Web Audio itself, and a
// source's state is worked out afresh when the game asks for it. The timer
// has nothing to do for them, yet at 40 wake-ups a second over its 18
// sources it cost the page's thread about as much as the WebGL calls of a
// frame. It now runs five times a second; the look-ahead stays longer than
// the timer's period, so a queued stream would still never run dry.
mergeInto(LibraryManager.library, {
  $zandrelAudioPace__deps: ['$AL'],
  $zandrelAudioPace__postset: 'AL.QUEUE_INTERVAL = 200; AL.QUEUE_LOOKAHEAD = 0.4;',
  $zandrelAudioPace: {},
});
LibraryManager.library.alcCreateContext__deps.push('$zandrelAudioPace');
