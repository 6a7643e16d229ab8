// The batch's buffers: one stream of vertices filled anew per draw call and one
// fixed index buffer of two triangles a quad, so a call draws up to
// kMaxQuads quads (16-bit indices, the only kind ES 2.0 guarantees).
#include "QuadBatch.h"

#include "Program.h"

#include <cstddef>

namespace engine::gles {
namespace {

constexpr std::size_t kMaxQuads = 4096;

void setBlend(BlendMode blend)
{
    // Straight alpha, as the pictures are stored. The frame's own alpha
    // follows the usual "over" for normal drawing and stays as it was under
    // additive light.
    if (blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

QuadBatch::QuadBatch()
{
    vertices_.reserve(kMaxQuads * 4);
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t quad = 0; quad < kMaxQuads; ++quad) {
        const auto first = static_cast<GLushort>(quad * 4);
        for (const GLushort corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(first + corner));
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
}

QuadBatch::~QuadBatch()
{
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void QuadBatch::startFrame()
{
    vertices_.clear();
    quads_ = 0;
    drawCalls_ = 0;
    boundTexture_ = 0;
    blendSet_ = false;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(Program::Position);
    glEnableVertexAttribArray(Program::TexCoord);
    glEnableVertexAttribArray(Program::Colour);
    glVertexAttribPointer(Program::Position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(Program::TexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(Program::Colour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glActiveTexture(GL_TEXTURE0);
}

void QuadBatch::add(GLuint texture, BlendMode blend, const std::array<Vertex, 4>& corners)
{
    if (!vertices_.empty() && (texture != texture_ || blend != blend_ || vertices_.size() >= kMaxQuads * 4)) flush();
    texture_ = texture;
    blend_ = blend;
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    ++quads_;
}

void QuadBatch::flush()
{
    if (vertices_.empty()) return;
    if (boundTexture_ != texture_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        boundTexture_ = texture_;
    }
    if (!blendSet_ || boundBlend_ != blend_) {
        setBlend(blend_);
        boundBlend_ = blend_;
        blendSet_ = true;
    }
    // A fresh store each call: the driver may still be drawing from the last.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
}

} // namespace engine::gles
