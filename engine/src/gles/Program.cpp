// Shader sources in the GLSL ES 1.00 that every ES 2.0 device compiles.
#include "Program.h"

#include "engine/Log.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace engine::gles {
namespace {

// Maps frame pixels to clip space and flips y. In an 800 by 600 frame uFrameScale is (2/800,
// 2/600), so x = 400 gives 0, y = 0 gives 1 (the top) and y = 600 gives -1.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColour;
uniform vec2 uFrameScale; // 2 / width, 2 / height
uniform vec4 uTint;
varying vec2 vTexCoord;
varying vec4 vColour;
void main() {
    gl_Position = vec4(aPosition.x * uFrameScale.x - 1.0, 1.0 - aPosition.y * uFrameScale.y, 0.0, 1.0);
    vTexCoord = aTexCoord;
    vColour = aColour * uTint;
}
)";

// Texture coordinates need more than mediump's ten bits in an atlas over a
// thousand pixels a side; devices without highp in fragments get mediump.
constexpr const char* kFragmentPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// Fragment floats have no default precision in ES, so this source and the two below declare none
// and compile only behind kFragmentPrecision.
constexpr const char* kDrawingShader = R"(
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColour;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColour;
}
)";

// The alpha tested is the texel's times the vertex colour's. At a threshold of 0.5 an alpha of
// 128/255 is kept and 127/255 is discarded; at 0 only wholly transparent texels go.
constexpr const char* kMarkingShader = R"(
uniform sampler2D uTexture;
uniform float uThreshold;
varying vec2 vTexCoord;
varying vec4 vColour;
void main() {
    vec4 colour = texture2D(uTexture, vTexCoord) * vColour;
    if (colour.a <= uThreshold) discard;
    gl_FragColor = colour;
}
)";

constexpr const char* kShowingShader = R"(
uniform sampler2D uTexture;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(uTexture, vTexCoord);
}
)";

// A Kind without a case of its own falls through to the drawing shader.
const char* fragmentShaderOf(Program::Kind kind)
{
    switch (kind) {
    case Program::Kind::Marking: return kMarkingShader;
    case Program::Kind::Showing: return kShowingShader;
    case Program::Kind::Drawing: break;
    }
    return kDrawingShader;
}

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports counts the terminating NUL and may be 0. At least one character is
    // kept, and returning through c_str() cuts the text at the first NUL.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

// Returns 0 after logging when the shader fails; otherwise the caller owns the shader and must
// delete it.
GLuint compile(GLenum kind, std::initializer_list<const char*> parts)
{
    const GLuint shader = glCreateShader(kind);
    if (shader == 0) return 0;
    const std::vector<const char*> sources(parts);
    // The parts are joined in order into one source. The null length array means that each part
    // ends at its NUL.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("renderer: a shader did not compile: %s", infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

Program::Program(Kind kind)
{
    // Both shaders are compiled before either is checked, so one run logs the errors of both.
    const GLuint vertex = compile(GL_VERTEX_SHADER, {kVertexShader});
    const GLuint fragment =
        compile(GL_FRAGMENT_SHADER, {kFragmentPrecision, fragmentShaderOf(kind)});
    if (vertex == 0 || fragment == 0) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect only at linking, so they are bound before it. Every program shares
    // these numbers, so the arrays QuadBatch::startFrame sets up stay right when programs are
    // switched.
    glBindAttribLocation(program, Position, "aPosition");
    glBindAttribLocation(program, TexCoord, "aTexCoord");
    glBindAttribLocation(program, Colour, "aColour");
    glLinkProgram(program);
    // Flagged for deletion now, gone with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log("renderer: the shader program did not link: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return;
    }
    // Set only once linking has succeeded; until then program_ is 0 and the other methods leave GL
    // alone.
    program_ = program;
    frameScale_ = glGetUniformLocation(program, "uFrameScale");
    threshold_ = glGetUniformLocation(program, "uThreshold");
    tint_ = glGetUniformLocation(program, "uTint");
    // glUniform calls write to the current program, so this must come first. Construction
    // therefore leaves the new program current.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
    // Linking sets uniforms to 0, which would turn every colour to nothing. White matches the
    // initial currentShade_ of 1, which setShade compares against.
    if (tint_ >= 0) glUniform4f(tint_, 1, 1, 1, 1);
    if (threshold_ >= 0) glUniform1f(threshold_, currentThreshold_);
}

Program::~Program()
{
    if (program_) glDeleteProgram(program_);
}

void Program::use() const
{
    if (program_) glUseProgram(program_);
}

// Uniforms belong to one program, so each program needs its own call when the frame size changes.
void Program::setFrameSize(int width, int height) const
{
    use();
    if (program_) glUniform2f(frameScale_, 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
}

void Program::setThreshold(float threshold)
{
    // Comes before the early return on purpose: StencilClips::begin relies on this call to switch
    // to the marking program even when the threshold is unchanged.
    use();
    if (!program_ || threshold_ < 0 || threshold == currentThreshold_) return;
    glUniform1f(threshold_, threshold);
    currentThreshold_ = threshold;
}

void Program::setShade(float shade)
{
    use();
    if (!program_ || tint_ < 0 || shade == currentShade_) return;
    glUniform4f(tint_, shade, shade, shade, 1);
    currentShade_ = shade;
}

} // namespace engine::gles
