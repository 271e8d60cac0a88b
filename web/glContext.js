// A JavaScript library for the browser build (emcc --js-library): the GL
// context given back after the browser took it away (webglcontextrestored).
// The WebGL context object is the same, but every object made in it before
// is gone: Emscripten's tables (library_webgl.js) and the OpenGL 1.x
// emulation's own objects (library_glemu.js, 3.1.6) are made right here, and
// the game makes its own again (FrameLoop::contextRestored, from
// src/web/webMain.cpp).
mergeInto(LibraryManager.library, {
  // Before the game makes its objects again. Each texture name the game holds
  // is given an empty texture of the new context: the world's sprites keep
  // the names they show, and the game loads its pictures into them again.
  // Every other object of before is forgotten: its name deleted again deletes
  // nothing. The emulation's buffers, its shader programs (a cache of them by
  // the state they draw) and its texture 0 (web/legacyGl.js) are made anew as
  // it needs them, and so are the draws' buffer and kept state
  // (web/legacyGl.js); the extensions are enabled again.
  zandrelGlContextBack__deps: ['$GL', '$GLImmediate', '$zandrelWhiteTexel', '$zandrelDraws'],
  zandrelGlContextBack: function() {
    var context = GL.currentContext;
    GL.textures.forEach(function(lost, name) {
      if (!lost) return;
      GL.textures[name] = GLctx.createTexture();
      GL.textures[name].name = name;
    });
    ['buffers', 'programs', 'framebuffers', 'renderbuffers', 'shaders', 'vaos', 'queries', 'samplers',
     'transformFeedbacks', 'syncs'].forEach(function(table) {
      if (GL[table]) GL[table].fill(null);
    });
    GLctx.currentArrayBufferBinding = GLctx.currentElementArrayBufferBinding = 0;
    context.initExtensionsDone = false;
    GL.initExtensions(context);
    GL.generateTempBuffers(true, context);
    GLImmediate.rendererCache = GLImmediate.MapTreeLib.create();
    GLImmediate.currentRenderer = GLImmediate.lastRenderer = null;
    GLImmediate.lastArrayBuffer = GLImmediate.lastProgram = GLImmediate.fixedFunctionProgram = null;
    GLImmediate.lastStride = -1;
    zandrelWhiteTexel = null;
    zandrelDraws.context = null;  // its buffer and the state it kept went with the context
  },
});
