/*
 * Gives the drawing tests an OpenGL context, fixed views to draw in, and readers for what GL
 * feedback mode records. The capture templates in the header run a drawing and pass the filled
 * buffer with its value count to the parse functions here. Call ensure before anything else, since
 * the other GL calls need its context.
 */
#include "glContext.h"

#include <GL/freeglut.h>

void glContext::ensure() {
    static bool created = false;
    // GLUT may be initialised only once in a process, so later calls return here.
    if (created) return;
    int argc = 1;
    char name[] = "zandrel-tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutCreateWindow(name);
    created = true;
}

void glContext::useUnitOrtho() {
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Larger z is nearer: z 10 lands at depth 0, z 0 at 0.5 and z -10 at 1, as unitOrthoDepth
    // computes.
    glOrtho(0, WIDTH, 0, HEIGHT, -10, 10);
    // Leaves the model-view matrix selected, so that transforms made by the drawing do not alter
    // the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<GLfloat> glContext::modelView() {
    std::vector<GLfloat> matrix(16);
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.data());
    return matrix;
}

void glContext::useWorldOrtho() {
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-WIDTH / 2, WIDTH / 2, -HEIGHT / 2, HEIGHT / 2, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::vector<glContext::Polygon> glContext::parsePolygons(const std::vector<GLfloat>& buffer, GLint count) {
    std::vector<Polygon> polygons;
    const int perVertex = 3 + 4 + 4;
    GLint i = 0;
    // Each polygon is a token, a corner count and 11 values a corner, so a triangle takes 2 + 33 =
    // 35. A buffer that overflowed gives a negative count, and the result is then empty.
    while (i < count && static_cast<GLint>(buffer[i]) == GL_POLYGON_TOKEN) {
        const GLint n = static_cast<GLint>(buffer[i + 1]);
        i += 2;
        Polygon polygon;
        for (GLint v = 0; v < n; ++v, i += perVertex) {
            const GLfloat* f = &buffer[i];
            polygon.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
        }
        polygons.push_back(polygon);
    }
    return polygons;
}

std::vector<glContext::FeedbackVertex> glContext::parseFeedback(const std::vector<GLfloat>& buffer, GLint count) {
    std::vector<FeedbackVertex> vertices;
    const int perVertex = 3 + 4 + 4;  // position, colour, texture coordinates
    GLint i = 0;
    while (i < count) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const GLint n = static_cast<GLint>(buffer[i++]);
            for (GLint v = 0; v < n; ++v, i += perVertex) {
                // Values 0 to 2 are the position, 3 to 6 the colour, 7 and 8 are s and t; the last
                // two texture coordinates are dropped.
                const GLfloat* f = &buffer[i];
                vertices.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
            }
        } else {
            break;  // only polygons are drawn by the code under test
        }
    }
    return vertices;
}

std::vector<glContext::TexturedPolygon> glContext::parseTextured(const std::vector<GLfloat>& buffer, GLint count) {
    std::vector<TexturedPolygon> polygons;
    const int perVertex = 3 + 4 + 4;
    GLuint texture = 0;
    GLint i = 0;
    while (i < count) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            // A marker holds for the polygons after it until the next marker. The name travels
            // through the buffer as a float, hence the cast.
            texture = static_cast<GLuint>(buffer[i++]);
        } else if (token == GL_POLYGON_TOKEN) {
            const GLint n = static_cast<GLint>(buffer[i++]);
            Polygon corners;
            for (GLint v = 0; v < n; ++v, i += perVertex) {
                const GLfloat* f = &buffer[i];
                corners.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
            }
            polygons.push_back({texture, corners});
        } else {
            break;  // the game draws polygons only
        }
    }
    return polygons;
}
