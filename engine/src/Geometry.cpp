// Composition and inversion of 2D affine transforms.
#include "engine/Geometry.h"

#include <algorithm>

namespace engine {

// Composes, bounds and inverts 2D affine transforms. The receiver of then() applies first and the
// argument second, so order matters: a move by 10 followed by doubling gives tx 20, the reverse
// gives 10.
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

Rect Transform2::bounds(const Rect& r) const
{
    const float right = r.origin.x + r.size.width, top = r.origin.y + r.size.height;
    const Vec2 corners[4] = {apply(r.origin), apply({right, r.origin.y}), apply({r.origin.x, top}),
                             apply({right, top})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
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
    // The translation is undone through the inverted matrix: doubling with tx 10 inverts to a =
    // 0.5 and tx = -5.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

} // namespace engine
