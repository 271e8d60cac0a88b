// A JavaScript library for the browser build (emcc --js-library): what
// Emscripten's OpenGL 1.x emulation (library_glemu.js, 3.1.6) does that the
// game cannot use, put right. The C side of the same is src/web/legacyGlWeb.cpp.
mergeInto(LibraryManager.library, {
  // The emulation takes glNormal3f only between glBegin and glEnd, as one
  // more attribute of the vertex being given; outside it writes into the
  // last batch's data (or fails before the first). The game sets the current
  // normal before its quads, but never lights with OpenGL (its light is
  // worked out on the processor), so no pixel reads the current normal:
  // outside glBegin and glEnd it is kept nowhere.
  glNormal3f__deps: ['$GLImmediate'],
  glNormal3f: function(x, y, z) {
    if (GLImmediate.mode < 0) return;
    GLImmediate.vertexData[GLImmediate.vertexCounter++] = x;
    GLImmediate.vertexData[GLImmediate.vertexCounter++] = y;
    GLImmediate.vertexData[GLImmediate.vertexCounter++] = z;
    GLImmediate.addRendererComponent(GLImmediate.NORMAL, 3, GLctx.FLOAT);
  },

  // Desktop OpenGL draws with texture 0 bound (a texture never given a
  // picture) as if texturing were off, so the game's untextured shapes (the
  // mountains, the balloons) keep their colours with GL_TEXTURE_2D on. The
  // emulation samples it, as black. Here texture 0 is a single white texel:
  // in the game's texture mode (GL_MODULATE) the colours come out as they are.
  $zandrelWhiteTexel: null,
  glBindTexture__deps: ['$zandrelWhiteTexel'],
  glBindTexture: function(target, texture) {
    if (target != 0x0DE1 /* GL_TEXTURE_2D */ || texture != 0) {
      GLctx.bindTexture(target, GL.textures[texture]);
      return;
    }
    if (!zandrelWhiteTexel) {
      zandrelWhiteTexel = GLctx.createTexture();
      GLctx.bindTexture(target, zandrelWhiteTexel);
      GLctx.texParameteri(target, 0x2801 /* GL_TEXTURE_MIN_FILTER */, 0x2600 /* GL_NEAREST */);
      GLctx.texImage2D(target, 0, 0x1908 /* GL_RGBA */, 1, 1, 0, 0x1908, 0x1401 /* GL_UNSIGNED_BYTE */,
                       new Uint8Array([255, 255, 255, 255]));
    }
    GLctx.bindTexture(target, zandrelWhiteTexel);
  },

  // The emulation always shades smoothly, which is what the game asks for;
  // its own glShadeModel only warns that it does nothing.
  glShadeModel: function(mode) {},
});
