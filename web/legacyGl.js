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
  glBindTexture__deps: ['$zandrelWhiteTexel', '$zandrelDraws'],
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

  // Every draw, the emulation sends WebGL its whole state afresh: after each
  // draw (or any glEnable) it unbinds the program, the buffer and every vertex
  // attribute, and before the next it binds them again, with a new buffer out
  // of a ring and the quads' index buffer bound and unbound around it. Here
  // the draws keep what WebGL already has: one vertex buffer, refilled for
  // each draw, the quads' indices left bound, and program, attribute arrays,
  // pointers and the constant colour sent only when they change. The same
  // shaders draw the same vertices; only the calls around them are fewer.
  // What this keeps is forgotten when the context is new or restored.
  // Drawing from the game's own buffers or shaders, or glDrawElements (none
  // of which the game does), takes the emulation's own way.
  $zandrelDraws__deps: ['$GLImmediate', '$GL'],
  $zandrelDraws__postset: 'zandrelDraws.install();',
  $zandrelDraws: {
    context: null,
    buffer: null,
    program: null,
    bound: null,       // the array buffer bound
    indices: null,     // the element array buffer bound
    locations: 16,     // WebGL's vertex attribute locations
    enabled: null,     // the vertex attribute arrays on, one bit per location; null: not known
    pointers: [],      // by location: the pointer last given, as a string
    color: null,       // the constant colour last given, when known
    colorKept: null,   // its storage
    forget: function() {
      zandrelDraws.program = zandrelDraws.bound = zandrelDraws.indices = zandrelDraws.color = null;
      zandrelDraws.enabled = null;
      zandrelDraws.pointers = [];
    },
    follow: function() {
      if (zandrelDraws.context === GLctx) return;
      zandrelDraws.context = GLctx;
      zandrelDraws.buffer = GLctx.createBuffer();
      zandrelDraws.colorKept = new Float32Array(4);
      zandrelDraws.locations = Math.min(GLctx.getParameter(GLctx.MAX_VERTEX_ATTRIBS), 31);
      zandrelDraws.forget();
      GLctx.canvas.addEventListener('webglcontextrestored', function() { zandrelDraws.context = null; });
    },
    attribute: function(location, size, type, normalized, stride, offset) {
      var pointer = size + ',' + type + ',' + normalized + ',' + stride + ',' + offset;
      if (zandrelDraws.pointers[location] !== pointer) {
        GLctx.vertexAttribPointer(location, size, type, normalized, stride, offset);
        zandrelDraws.pointers[location] = pointer;
      }
      return 1 << location;
    },
    // A matrix sent to the renderer's program unless it holds it already:
    // a pushed and popped matrix is a new version of the same numbers.
    matrix: function(renderer, sent, location, matrix) {
      var kept = renderer[sent];
      if (!kept) {
        kept = renderer[sent] = new Float32Array(16);
      } else {
        for (var i = 0; i < 16 && kept[i] == matrix[i]; i++);
        if (i == 16) return;
      }
      kept.set(matrix);
      GLctx.uniformMatrix4fv(location, false, kept);
    },
    // A renderer's prepare: the vertices into the buffer, then what differs.
    prepare: function() {
      var draws = zandrelDraws;
      var end = GLImmediate.lastVertex * GLImmediate.stride;
      var start = GLImmediate.firstVertex * GLImmediate.stride;
      if (draws.bound !== draws.buffer) {
        GLctx.bindBuffer(GLctx.ARRAY_BUFFER, draws.buffer);
        draws.bound = draws.buffer;
      }
      if (start == 0) {
        GLctx.bufferData(GLctx.ARRAY_BUFFER, GLImmediate.vertexData, GLctx.STREAM_DRAW, 0, end >> 2);
      } else {
        GLctx.bufferData(GLctx.ARRAY_BUFFER, end, GLctx.STREAM_DRAW);
        GLctx.bufferSubData(GLctx.ARRAY_BUFFER, start, GLImmediate.vertexData, start >> 2, (end - start) >> 2);
      }
      if (draws.program !== this.program) {
        GLctx.useProgram(this.program);
        draws.program = GLImmediate.fixedFunctionProgram = this.program;
      }
      if (this.modelViewLocation && this.modelViewMatrixVersion != GLImmediate.matrixVersion[0]) {
        this.modelViewMatrixVersion = GLImmediate.matrixVersion[0];
        draws.matrix(this, 'modelViewSent', this.modelViewLocation, GLImmediate.matrix[0]);
        if (this.normalMatrixLocation) {  // lit only (the emulation tests an array here, always true)
          var inverse = GLImmediate.matrixLib.mat4.create(GLImmediate.matrix[0]);
          GLImmediate.matrixLib.mat4.inverse(inverse);
          GLImmediate.matrixLib.mat4.transpose(inverse);
          GLctx.uniformMatrix3fv(this.normalMatrixLocation, false, GLImmediate.matrixLib.mat4.toMat3(inverse));
        }
      }
      if (this.projectionLocation && this.projectionMatrixVersion != GLImmediate.matrixVersion[1]) {
        this.projectionMatrixVersion = GLImmediate.matrixVersion[1];
        draws.matrix(this, 'projectionSent', this.projectionLocation, GLImmediate.matrix[1]);
      }
      var attributes = GLImmediate.clientAttributes;
      var stride = GLImmediate.stride;
      var position = attributes[GLImmediate.VERTEX];
      var wanted = draws.attribute(this.positionLocation, position.size, position.type, false, stride, position.offset);
      if (this.hasNormal) {
        var normal = attributes[GLImmediate.NORMAL];
        wanted |= draws.attribute(this.normalLocation, normal.size, normal.type, true, stride, normal.offset);
      }
      if (this.hasTextures) {
        for (var i = 0; i < GLImmediate.MAX_TEXTURES; i++) {
          var location = this.texCoordLocations[i];
          if (location === undefined || location < 0) continue;
          var texCoord = attributes[GLImmediate.TEXTURE0 + i];
          if (texCoord.size) {
            wanted |= draws.attribute(location, texCoord.size, texCoord.type, false, stride, texCoord.offset);
          } else {
            GLctx.vertexAttrib4f(location, 0, 0, 0, 1);
          }
          var t = 2 + i;
          if (this.textureMatrixLocations[i] && this.textureMatrixVersion[t] != GLImmediate.matrixVersion[t]) {
            this.textureMatrixVersion[t] = GLImmediate.matrixVersion[t];
            GLctx.uniformMatrix4fv(this.textureMatrixLocations[i], false, GLImmediate.matrix[t]);
          }
        }
      }
      if (GLImmediate.enabledClientAttributes[GLImmediate.COLOR]) {
        var color = attributes[GLImmediate.COLOR];
        wanted |= draws.attribute(this.colorLocation, color.size, color.type, true, stride, color.offset);
      } else if (this.hasColor) {
        var rgba = GLImmediate.clientColor;
        var kept = draws.color;
        if (!kept || kept[0] != rgba[0] || kept[1] != rgba[1] || kept[2] != rgba[2] || kept[3] != rgba[3]) {
          GLctx.vertexAttrib4fv(this.colorLocation, rgba);
          draws.colorKept.set(rgba);
          draws.color = draws.colorKept;
        }
      }
      var changed = draws.enabled === null ? (1 << draws.locations) - 1 : wanted ^ draws.enabled;
      for (var at = 0; changed; changed >>>= 1, at++) {
        if (!(changed & 1)) continue;
        if (wanted & (1 << at)) {
          GLctx.enableVertexAttribArray(at);
        } else if (at < draws.locations) {
          GLctx.disableVertexAttribArray(at);
        }
      }
      draws.enabled = wanted;
      if (this.hasFog) {
        if (this.fogColorLocation) GLctx.uniform4fv(this.fogColorLocation, GLEmulation.fogColor);
        if (this.fogEndLocation) GLctx.uniform1f(this.fogEndLocation, GLEmulation.fogEnd);
        if (this.fogScaleLocation) GLctx.uniform1f(this.fogScaleLocation, 1 / (GLEmulation.fogEnd - GLEmulation.fogStart));
        if (this.fogDensityLocation) GLctx.uniform1f(this.fogDensityLocation, GLEmulation.fogDensity);
      }
      if (this.hasClipPlane) {
        for (var plane = 0; plane < GLEmulation.MAX_CLIP_PLANES; plane++) {
          if (this.clipPlaneEquationLocation[plane]) GLctx.uniform4fv(this.clipPlaneEquationLocation[plane], GLEmulation.clipPlaneEquation[plane]);
        }
      }
      if (this.hasLighting) {
        if (this.lightModelAmbientLocation) GLctx.uniform4fv(this.lightModelAmbientLocation, GLEmulation.lightModelAmbient);
        if (this.materialAmbientLocation) GLctx.uniform4fv(this.materialAmbientLocation, GLEmulation.materialAmbient);
        if (this.materialDiffuseLocation) GLctx.uniform4fv(this.materialDiffuseLocation, GLEmulation.materialDiffuse);
        if (this.materialSpecularLocation) GLctx.uniform4fv(this.materialSpecularLocation, GLEmulation.materialSpecular);
        if (this.materialShininessLocation) GLctx.uniform1f(this.materialShininessLocation, GLEmulation.materialShininess[0]);
        if (this.materialEmissionLocation) GLctx.uniform4fv(this.materialEmissionLocation, GLEmulation.materialEmission);
        for (var light = 0; light < GLEmulation.MAX_LIGHTS; light++) {
          if (this.lightAmbientLocation[light]) GLctx.uniform4fv(this.lightAmbientLocation[light], GLEmulation.lightAmbient[light]);
          if (this.lightDiffuseLocation[light]) GLctx.uniform4fv(this.lightDiffuseLocation[light], GLEmulation.lightDiffuse[light]);
          if (this.lightSpecularLocation[light]) GLctx.uniform4fv(this.lightSpecularLocation[light], GLEmulation.lightSpecular[light]);
          if (this.lightPositionLocation[light]) GLctx.uniform4fv(this.lightPositionLocation[light], GLEmulation.lightPosition[light]);
        }
      }
      if (this.hasAlphaTest && this.alphaTestRefLocation) GLctx.uniform1f(this.alphaTestRefLocation, GLEmulation.alphaTestRef);
      if (GLImmediate.mode == GLctx.POINTS && this.pointSizeLocation) GLctx.uniform1f(this.pointSizeLocation, GLEmulation.pointSize);
    },
    install: function() {
      var emulationFlush = GLImmediate.flush;
      var emulationRenderer = GLImmediate.createRenderer;
      GLImmediate.createRenderer = function() {
        var renderer = emulationRenderer.apply(GLImmediate, arguments);
        zandrelDraws.follow();
        zandrelDraws.color = null;  // a new renderer sets the constant colour
        zandrelDraws.program = null;  // and may have left another program bound
        renderer.emulationPrepare = renderer.prepare;
        renderer.prepare = zandrelDraws.prepare;
        renderer.cleanup = function() {};
        return renderer;
      };
      GLImmediate.flush = function(numProvidedIndexes, startIndex, ptr) {
        zandrelDraws.follow();
        if (numProvidedIndexes || GLctx.currentArrayBufferBinding || GL.currProgram) {
          zandrelDraws.forget();
          var prepare = GLImmediate.getRenderer().prepare;
          GLImmediate.getRenderer().prepare = GLImmediate.getRenderer().emulationPrepare;
          emulationFlush(numProvidedIndexes, startIndex, ptr);
          GLImmediate.getRenderer().prepare = prepare;
          GLImmediate.lastRenderer = null;
          zandrelDraws.forget();
          return;
        }
        var renderer = GLImmediate.getRenderer();
        var vertices = 4 * GLImmediate.vertexCounter / GLImmediate.stride;
        if (!vertices) return;
        if (GLImmediate.mode > 6) {  // above GL_TRIANGLE_FAN: GL_QUADS, as pairs of triangles
          if (GLImmediate.mode != 7) throw 'unsupported immediate mode ' + GLImmediate.mode;
          if (zandrelDraws.indices !== GL.currentContext.tempQuadIndexBuffer) {
            GLctx.bindBuffer(GLctx.ELEMENT_ARRAY_BUFFER, GL.currentContext.tempQuadIndexBuffer);
            zandrelDraws.indices = GL.currentContext.tempQuadIndexBuffer;
          }
          GLImmediate.mode = GLctx.TRIANGLES;
          renderer.prepare();
          GLctx.drawElements(GLctx.TRIANGLES, vertices / 4 * 6, GLctx.UNSIGNED_SHORT, GLImmediate.firstVertex * 3);
        } else {
          renderer.prepare();
          GLctx.drawArrays(GLImmediate.mode, startIndex || 0, vertices);
        }
      };
    },
  },
});
