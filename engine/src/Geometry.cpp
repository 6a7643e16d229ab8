// Composition and inversion of 2D affine transforms.
#include "engine/Geometry.h"

namespace engine {

Transform2 Transform2::then(const Transform2& o) const
{
    Transform2 r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

Transform2 Transform2::inverse() const
{
    const float det = a * d - b * c;
    if (det == 0) return Transform2{0, 0, 0, 0, 0, 0}; // a node scaled to nothing: every point maps to the origin
    Transform2 r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

} // namespace engine
