// The enemies, seen from above and facing right (the way they travel). Every enemy gets a dark outline and
// bright body colours, so it reads on the darkest and the lightest backdrop alike.
#include "../Images.hpp"

#include "../ImageAsset.hpp"

#include <cmath>

namespace assetgen {

namespace {

constexpr double PI = 3.14159265358979;
constexpr Colour OUTLINE = hex(0x120a10);

/// Where a foot is in a four-step walk: planted forward, pushed back, then swung forward again.
/// Opposite leg groups run two steps apart, so all four frames differ.
double stride(int step) {
    static constexpr double positions[] = {1, 0.33, -0.33, -1};
    return positions[((step % 4) + 4) % 4];
}

/// A frame of reference: a centre and a heading, so parts are placed in body coordinates (u forward,
/// v to the right of the heading) and drawn in screen coordinates.
struct Frame {
    double cx, cy, angle, scale = 1;
    Point at(double u, double v) const {
        const double ca = std::cos(angle), sa = std::sin(angle);
        return {cx + (u * ca - v * sa) * scale, cy + (u * sa + v * ca) * scale};
    }
    void ellipse(Canvas& c, double u, double v, double ru, double rv, Colour col) const {
        const Point p = at(u, v);
        c.fillEllipse(p.x, p.y, ru * scale, rv * scale, col, angle);
    }
    void segment(Canvas& c, Point a, Point b, Colour col) const {
        c.line(static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
               static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)), col);
    }
};

struct FlyerLook {
    Colour body, bodyLight, stripe, thorax, head, eye, wing, wingEdge;
};

/// A wasp-like flyer: striped abdomen, thorax, head, and a pair of wings on each side that beat from
/// folded back over the body to spread sideways (8 frames).
void flyer(Canvas& c, int frame, double scale, const FlyerLook& look) {
    const double phase = frame * 2 * PI / 8;
    const Frame f{c.width() * 0.5, c.height() * 0.5, 0, scale};
    Canvas body(c.width(), c.height());
    // Abdomen with stripes and sting.
    f.ellipse(body, -3.2, 0, 3.7, 2.6, look.body);
    body.shade([&](int x, int y) {
        if (alphaOf(body.get(x, y)) == 0)
            return Colour(0);
        const double u = (x + 0.5 - f.cx) / scale;
        return u < -1.2 && std::fmod(u + 40.0, 2.0) < 0.9 ? look.stripe : Colour(0);
    });
    f.ellipse(body, -3.4, -1.2, 1.8, 0.7, withAlpha(look.bodyLight, 220));
    const Point sting = f.at(-7.4, 0);
    body.set(static_cast<int>(sting.x), static_cast<int>(sting.y), look.stripe);
    // Thorax and head.
    f.ellipse(body, 1.6, 0, 1.9, 1.9, look.thorax);
    f.ellipse(body, 1.2, -0.8, 0.8, 0.6, brighten(look.thorax, 1.6));
    f.ellipse(body, 4.5, 0, 1.6, 2.1, look.head);
    for (int side = -1; side <= 1; side += 2) {
        const Point e = f.at(4.7, side * 1.5);
        body.set(static_cast<int>(e.x), static_cast<int>(e.y), look.eye);
        f.segment(body, f.at(6.0, side * 1.0), f.at(7.2, side * 2.4), look.stripe);
    }
    body.outline(OUTLINE);
    c.blit(body, 0, 0);
    // Wings hinge on the thorax; the fore wing leads the hind wing a little.
    for (int side = -1; side <= 1; side += 2)
        for (int pair = 0; pair < 2; ++pair) {
            const double beat = 0.5 + 0.5 * std::sin(phase - pair * 0.6);
            const double spread = 0.3 + beat * 1.35; // angle from the body's rear
            const double len = pair ? 3.8 : 5.2;
            const double hingeU = pair ? 0.6 : 1.8;
            const double du = -std::cos(spread), dv = side * std::sin(spread);
            const Point mid = f.at(hingeU + du * len * 0.5, side * 1.2 + dv * len * 0.5);
            const double ang = std::atan2(dv, du);
            Canvas wing(c.width(), c.height());
            wing.fillEllipse(mid.x, mid.y, len * 0.5 * scale + 0.5, (pair ? 1.0 : 1.3) * scale + 0.5,
                             look.wingEdge, ang);
            wing.fillEllipse(mid.x, mid.y, len * 0.5 * scale - 0.5, (pair ? 1.0 : 1.3) * scale - 0.5,
                             look.wing, ang);
            c.blit(wing, 0, 0);
        }
}

struct WalkerLook {
    Colour abdomen, abdomenLight, mark, thorax, eye, leg, fang;
};

/// Spider frames: idle 0-1, walk 2-5, attack 6-10.
void spiderFrame(Canvas& c, int frame, const WalkerLook& look) {
    double lunge = 0, breathe = 0, raise = 0, fangOpen = 0;
    int gait = 0;
    bool walking = false;
    if (frame <= 1) {
        breathe = frame == 1 ? 0.35 : 0;
    } else if (frame <= 5) {
        walking = true;
        gait = frame - 2;
    } else {
        static constexpr double lunges[] = {0, 1, 2, 1.5, 0.5};
        static constexpr double raises[] = {0.4, 0.7, 0.2, 0, 0};
        static constexpr double fangs[] = {0.5, 1, 0.2, 0.6, 0};
        lunge = lunges[frame - 6];
        raise = raises[frame - 6];
        fangOpen = fangs[frame - 6];
    }
    const Frame f{7.5 + lunge, 8, 0};
    Canvas legs(16, 16);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 4; ++i) {
            // Legs fan out from pointing forward (i = 0) to pointing back (i = 3), bending further that way.
            const bool groupA = (i + (side > 0 ? 1 : 0)) % 2 == 0;
            const double swing = walking ? stride(gait + (groupA ? 0 : 2)) * 0.28 : 0;
            const double a = 0.75 + i * 0.55 - swing - (i == 0 ? raise * 0.5 : 0);
            const double bend = i < 2 ? -0.45 : 0.45;
            const double hipU = 2.8 - i * 0.5;
            const Point hip = f.at(hipU, side * 1.0);
            const double ku = hipU + std::cos(a) * 3.4, kv = side * (1.0 + std::sin(a) * 3.4);
            const Point knee = f.at(ku, kv);
            const Point foot = f.at(ku + std::cos(a + bend) * 2.8, kv + side * std::sin(a + bend) * 2.8);
            f.segment(legs, hip, knee, look.leg);
            f.segment(legs, knee, foot, look.leg);
        }
    // Abdomen with its marking, then the head-body with eyes and fangs.
    f.ellipse(c, -3.0, 0, 3.9 + breathe, 3.3 + breathe, look.abdomen);
    f.ellipse(c, -3.8, -1.2, 1.8, 1.2, look.abdomenLight);
    c.set(static_cast<int>(f.cx - 3), 7, look.mark);
    c.set(static_cast<int>(f.cx - 3), 8, look.mark);
    c.set(static_cast<int>(f.cx - 2), 8, look.mark);
    c.set(static_cast<int>(f.cx - 4), 8, look.mark);
    f.ellipse(c, 2.3, 0, 2.4, 2.3, look.thorax);
    c.set(static_cast<int>(f.cx + 3), 7, look.eye);
    c.set(static_cast<int>(f.cx + 3), 8, look.eye);
    c.set(static_cast<int>(f.cx + 4), 7, look.eye);
    c.set(static_cast<int>(f.cx + 4), 8, look.eye);
    const int fx = static_cast<int>(f.cx + 5);
    c.set(fx, 7 - (fangOpen > 0.5 ? 1 : 0), look.fang);
    c.set(fx, 8 + (fangOpen > 0.5 ? 1 : 0), look.fang);
    if (fangOpen > 0.3) {
        c.set(fx + 1, 7 - (fangOpen > 0.5 ? 1 : 0), look.fang);
        c.set(fx + 1, 8 + (fangOpen > 0.5 ? 1 : 0), look.fang);
    }
    c.outline(OUTLINE);
    // Thin legs over the outline, so they stay hair-fine; a dark shadow pixel under each keeps them readable.
    Canvas shadow = legs;
    shadow.shade([&](int x, int y) {
        if (alphaOf(legs.get(x, y)) > 0)
            shadow.set(x, y, withAlpha(OUTLINE, 160));
        return Colour(0);
    });
    c.blit(shadow, 1, 1);
    c.blit(legs, 0, 0);
}

/// Scarab frames: idle 0-1, walk 2-5, attack 6-10 (horn thrust with the wing cases parting).
void scarabFrame(Canvas& c, int frame) {
    const Palette shell{hex(0x0c3a5a), hex(0x14608a), hex(0x1c8cb4), hex(0x3cc0dc), hex(0x9cf4ff)};
    const Colour leg = hex(0xc89838), horn = hex(0xf0c858), head = hex(0x104868);
    double lunge = 0, open = 0, breathe = 0;
    int gait = 0;
    bool walking = false;
    if (frame <= 1) {
        breathe = frame == 1 ? 0.3 : 0;
    } else if (frame <= 5) {
        walking = true;
        gait = frame - 2;
    } else {
        static constexpr double lunges[] = {-0.5, 0.5, 2, 1.5, 0.5};
        static constexpr double opens[] = {0.5, 1, 1, 0.5, 0};
        lunge = lunges[frame - 6];
        open = opens[frame - 6];
    }
    const Frame f{7.5 + lunge, 8, 0};
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            const bool groupA = (i + (side > 0 ? 1 : 0)) % 2 == 0;
            const double swing = walking ? stride(gait + (groupA ? 0 : 2)) * 0.9 : 0;
            const double hipU = 2.0 - i * 2.0;
            const double footU = hipU + (1.6 - i * 1.6) + swing;
            const Point hip = f.at(hipU, side * 2.5);
            const Point kneeP = f.at(hipU + (1 - i) * 0.6 + swing * 0.5, side * 4.6);
            const Point foot = f.at(footU, side * 6.3);
            f.segment(c, hip, kneeP, leg);
            f.segment(c, kneeP, foot, leg);
        }
    // Wing cases, split down the middle; they part during the attack.
    for (int side = -1; side <= 1; side += 2) {
        Canvas half(16, 16);
        const double off = side * (0.2 + open * 0.9);
        f.ellipse(half, -1.2, off + side * 0.2, 4.9 + breathe, 4.0, shell[2]);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (alphaOf(half.get(x, y)) == 0)
                    continue;
                const double u = x + 0.5 - f.cx, v = y + 0.5 - f.cy;
                if (side * v < open * 0.6) {
                    half.set(x, y, 0);
                    continue;
                }
                const double light = 0.55 - u * 0.02 - v * 0.11 + (std::abs(v) < 2.5 && u < 1 ? 0.12 : 0);
                half.set(x, y, shell.dithered(light, x, y));
            }
        c.blit(half, 0, 0);
    }
    if (open > 0)
        for (int x = static_cast<int>(f.cx - 5); x < static_cast<int>(f.cx + 2); ++x)
            c.set(x, 8, withAlpha(hex(0xe0f4ff), 150));
    // Head with its horn.
    f.ellipse(c, 3.9, 0, 1.9, 2.6, head);
    f.ellipse(c, 3.6, -1.0, 0.9, 0.9, shell[3]);
    const int hx = static_cast<int>(f.cx + 5.5);
    c.set(hx, 7, horn);
    c.set(hx, 8, horn);
    c.set(hx + 1, 7, horn);
    c.set(hx + 1, 8, horn);
    c.set(hx + 2, 7, hex(0xfff0b0));
    c.outline(OUTLINE);
}

} // namespace

Canvas drawWasp() {
    const FlyerLook look{hex(0xf8cc28),
                         hex(0xfff0a0),
                         hex(0x241a10),
                         hex(0x9a6a1c),
                         hex(0xf8d040),
                         hex(0x301010),
                         withAlpha(hex(0xeef6ff), 150),
                         withAlpha(hex(0x8098b8), 230)};
    return frameSheet(16, 16, 8, 8, [&](Canvas& c, int i) { flyer(c, i, 1.0, look); });
}

Canvas drawHornet() {
    const FlyerLook look{hex(0xe8581c),
                         hex(0xffb070),
                         hex(0x3a1208),
                         hex(0xa0401a),
                         hex(0xf8c030),
                         hex(0x200808),
                         withAlpha(hex(0xfff4ea), 150),
                         withAlpha(hex(0xa07868), 230)};
    return frameSheet(24, 24, 8, 8, [&](Canvas& c, int i) { flyer(c, i, 1.45, look); });
}

Canvas drawSpider() {
    const WalkerLook look{hex(0x7a3cb0), hex(0xb47ce8), hex(0xff3848), hex(0x55288a),
                          hex(0xff5050), hex(0xc49cf0), hex(0xf0e0d0)};
    return frameSheet(16, 16, 11, 11, [&](Canvas& c, int i) { spiderFrame(c, i, look); });
}

Canvas drawScarab() {
    return frameSheet(16, 16, 11, 11, [](Canvas& c, int i) { scarabFrame(c, i); });
}

Canvas drawCentipede() {
    // 64 frames: head then tail segments, each in eight headings (e, ne, n, nw, w, sw, s, se) of four frames.
    const Palette plate{hex(0x24400c), hex(0x3e6a14), hex(0x62961c), hex(0x96c432), hex(0xd8f070)};
    const Colour leg = hex(0xf0a830), eye = hex(0xff3030), jaw = hex(0xf8e0a0);
    return frameSheet(16, 16, 64, 8, [&](Canvas& c, int i) {
        const bool head = i < 32;
        const int dir = (i % 32) / 4, step = i % 4;
        const double angle = -dir * PI / 4;
        const Frame f{8, 8, angle};
        const double phase = step * PI / 2;
        // A pair of legs per segment, rowing back and forth.
        for (int side = -1; side <= 1; side += 2) {
            const double swing = stride(step + (side > 0 ? 2 : 0)) * 1.4;
            const Point hip = f.at(0, side * 3.0);
            const Point foot = f.at(swing - 0.5, side * 7.0);
            const Point knee = f.at(swing * 0.5 + 0.6, side * 5.4);
            f.segment(c, hip, knee, leg);
            f.segment(c, knee, foot, leg);
        }
        // The plate, lit from the top left whichever way it faces.
        const double ru = head ? 3.6 : 2.9, rv = head ? 3.8 : 3.9;
        Canvas body(16, 16);
        f.ellipse(body, 0, 0, ru, rv, plate[2]);
        body.shade([&](int x, int y) {
            if (alphaOf(body.get(x, y)) == 0)
                return Colour(0);
            const double dx = x + 0.5 - 8, dy = y + 0.5 - 8;
            const double t = 0.55 - dx * 0.07 - dy * 0.09 - std::hypot(dx, dy) * 0.05;
            return plate.dithered(t, x, y);
        });
        // A dark ridge across the plate shows the segment's heading.
        if (!head) {
            const Point r0 = f.at(-1.2, -3.2), r1 = f.at(-1.2, 3.2);
            f.segment(body, r0, r1, withAlpha(plate[0], 200));
        }
        c.blit(body, 0, 0);
        if (head) {
            // Mandibles that snap open and shut, eyes, and feelers.
            const double bite = 0.5 + 0.5 * std::cos(phase);
            for (int side = -1; side <= 1; side += 2) {
                const Point m0 = f.at(3.0, side * 1.6), m1 = f.at(5.6, side * (1.2 + bite * 1.2));
                const Point m2 = f.at(6.4, side * (0.2 + bite * 0.8));
                f.segment(c, m0, m1, jaw);
                f.segment(c, m1, m2, jaw);
                const Point e = f.at(1.6, side * 2.0);
                c.set(static_cast<int>(std::floor(e.x)), static_cast<int>(std::floor(e.y)), eye);
                const Point a0 = f.at(3.0, side * 2.8), a1 = f.at(6.0, side * 5.4);
                f.segment(c, a0, a1, leg);
            }
        }
        c.outline(OUTLINE);
    });
}

} // namespace assetgen
