#include "engine/render/texture_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/math/types.h"
#include "engine/reflect/object_reader.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Bounds each side, and serves as the upper limit for stripe and checker counts and dot spacing
// too. At four bytes a texel, the largest picture takes 4096 * 4096 * 4 bytes, or 64 MiB.
constexpr int kMaxSide = 4096;
constexpr int kDefaultSide = 64;

// Clamps before scaling, so an out-of-range channel saturates instead of wrapping in the byte.
// Rounding to nearest brings a parsed hex byte back unchanged, and 0.5 gives 127.5, stored as 128.
Rgba8 ToRgba8(const Vector4& c) {
    auto channel = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The curve is flat at both ends, so neighbouring blends meet without a visible crease. For
// example, 0.25 gives 0.0625 * 2.5 = 0.156.
float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

using Reader = ObjectReader<Json>;

// A colour as every content file writes one.
bool ParseColour(const Json& value, Vector4& out) {
    Color colour;
    if (!Reader::ReadValue(value, colour)) {
        return false;
    }
    out = Vector4(colour.r, colour.g, colour.b, colour.a);
    return true;
}

// One kind's keys in the kind's own words: each with its default.
class KeyReader {
  public:
    KeyReader(const Json& description, const std::string& kind, std::string& error)
        : reader_(description, Reader::QuotingKeys("texture '" + kind + "': "), error) {
        reader_.Allow({"kind", "size"});
    }

    // A missing key is not an error. The fallback goes through the same parser with its result
    // unchecked, so it must be a well-formed colour string.
    bool Colour(const char* key, const char* fallback, Vector4& out) {
        const Json* value = Find(key);
        if (value == nullptr) {
            ParseColour(Json(fallback), out);
            return true;
        }
        return ParseColour(*value, out) || Fail(key, kColourForm, *value);
    }

    // A list of at least `least` and at most `most` colours.
    bool Colours(const char* key, std::vector<const char*> fallback, size_t least, size_t most,
                 std::vector<Vector4>& out) {
        const Json* value = Find(key);
        out.clear();
        if (value == nullptr) {
            for (const char* text : fallback) {
                out.emplace_back();
                ParseColour(Json(text), out.back());
            }
            return true;
        }
        if (!value->is_array() || value->size() < least || value->size() > most) {
            const std::string count =
                least == most ? std::to_string(least) : std::to_string(least) + " or more";
            return Fail(key, "a list of " + count + " colours", *value);
        }
        for (size_t i = 0; i < value->size(); ++i) {
            out.emplace_back();
            // The message names the element, such as "colors[2]", so that the bad entry can be
            // found in a long list.
            if (!ParseColour((*value)[i], out.back())) {
                return Fail(std::string(key) + "[" + std::to_string(i) + "]", kColourForm,
                            (*value)[i]);
            }
        }
        return true;
    }

    bool Integer(const char* key, long long fallback, long long least, long long most,
                 long long& out) {
        out = fallback;
        return reader_.Integer(key, least, most, out);
    }

    bool Number(const char* key, float fallback, float least, float most, float& out) {
        out = fallback;
        return reader_.Number(key, {least, most},
                              "a number from " + Short(least) + " to " + Short(most), out);
    }

    bool Boolean(const char* key, bool fallback, bool& out) {
        out = fallback;
        return reader_.Boolean(key, "true or false", out);
    }

    // Returns the index of the word taken, fallback when the key is missing, -1 on error.
    int Word(const char* key, const std::vector<std::string>& words, int fallback) {
        std::string expected;
        for (const std::string& word : words) {
            expected += (expected.empty() ? "\"" : " or \"") + word + "\"";
        }
        int index = fallback;
        return reader_.Choice(key, words, expected, index) ? index : -1;
    }

    const Json* Find(const char* key) { return reader_.Find(key); }
    bool NoOtherKeys() { return reader_.NoOtherKeys(); }
    bool Fail(const std::string& key, const std::string& expected, const Json& got) {
        return reader_.Wrong(key, expected, got);
    }

  private:
    static constexpr const char* kColourForm =
        "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b] / [r, g, b, a] from 0 to 1";

    // `to_string` writes six decimals: "0.250000" becomes "0.25", and "10.000000" becomes "10."
    // and then "10". The decimal point stops the trimming, so zeros of the whole part survive.
    static std::string Short(float v) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    Reader reader_;
};

// Where a pixel's centre falls in texture space: u to the right, v up from the bottom row.
struct Texel {
    float u;
    float v;
};

// Below this many texels a picture is painted on the calling thread: starting threads would
// cost more than they save.
constexpr long long kTexelsPerThread = 8192;

// A template, so that each kind's painter is inlined into the loop over its texels; large
// pictures are painted in bands of rows on several threads, as the painters only read.
template <class Painter>
void Paint(Bitmap& bitmap, const Painter& painter) {
    const int width = bitmap.width();
    const int height = bitmap.height();
    // With an empty bitmap the width and height are 0, so the loops write nothing through this
    // pointer.
    uint8_t* const pixels = bitmap.pixels().data();
    auto paintRows = [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            uint8_t* texel = pixels + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
            for (int x = 0; x < width; ++x, texel += 4) {
                const Rgba8 c = ToRgba8(painter(x, y));
                texel[0] = c.r;
                texel[1] = c.g;
                texel[2] = c.b;
                texel[3] = c.a;
            }
        }
    };
    const long long texels = static_cast<long long>(width) * height;
    // `hardware_concurrency` may return 0 when the count is unknown. Raising it to 1 also keeps
    // the upper bound of the clamp below from falling under its lower one.
    const long long cores = std::max(1u, std::thread::hardware_concurrency());
    // A 64 x 64 picture has 4096 texels and gets one band; 256 x 256 has 65536 and gets eight, if
    // there are that many cores. As a row holds at most 4096 texels, a band of 8192 or more spans
    // at least two rows.
    const int bands =
        static_cast<int>(std::clamp(texels / kTexelsPerThread, 1LL, std::min(cores, 16LL)));
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band) {
        // Each band ends where the next begins, so no row is missed or written twice and no lock
        // is needed. A height of 100 in 3 bands gives rows 0-33, 33-66 and 66-100, the end
        // excluded.
        helpers.emplace_back(paintRows, height * band / bands, height * (band + 1) / bands);
    }
    paintRows(0, height / bands);
    // The helpers use the painter and locals of this call by reference, so they must finish before
    // it returns.
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

// Rows are stored from the top while v grows upwards, hence the flip: in a picture 4 high, y = 0
// gives v = 0.875 and y = 3 gives 0.125. Both coordinates are above 0, which Checker relies on.
Texel CentreOf(const Bitmap& bitmap, int x, int y) {
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(bitmap.width()),
            (static_cast<float>(bitmap.height() - y) - 0.5f) / static_cast<float>(bitmap.height())};
}

// The remainder in C++ takes the sign of the dividend, so n is added and the remainder taken
// again: -1 with n = 3 gives 2. `n` must be positive.
int Wrap(long long i, long long n) {
    return static_cast<int>(((i % n) + n) % n);
}

bool Solid(KeyReader& keys, Bitmap& bitmap) {
    Vector4 colour;
    if (!keys.Colour("color", "#ffffff", colour)) {
        return false;
    }
    Paint(bitmap, [&](int, int) { return colour; });
    return true;
}

// Draws `count` stripes, cycling through the colours. Along an axis the picture repeats without a
// seam when `count` is a multiple of the number of colours: 4 stripes of 2 colours do, whereas 3
// put the same colour at both ends.
bool Stripes(KeyReader& keys, Bitmap& bitmap) {
    std::vector<Vector4> colours;
    long long count = 0;
    float softness = 0.0f;
    if (!keys.Colours("colors", {"#ffffff", "#000000"}, 1, 64, colours) ||
        !keys.Integer("count", 4, 1, kMaxSide, count) ||
        !keys.Number("softness", 0.0f, 0.0f, 1.0f, softness)) {
        return false;
    }
    const Json* angle = keys.Find("angle");
    // Both keys set the same thing, so giving both is refused rather than letting one win
    // silently.
    if (angle != nullptr && keys.Find("direction") != nullptr) {
        return keys.Fail("angle", "left out when 'direction' is given", *angle);
    }
    const int direction = keys.Word("direction", {"vertical", "horizontal", "radial"}, 0);
    if (direction < 0) {
        return false;
    }
    // The angle is the direction in which stripes follow each other: 0 steps to the right and
    // makes upright stripes, 90 steps upwards and makes level ones.
    float degrees = direction == 1 ? 90.0f : 0.0f;
    if (angle != nullptr && !keys.Number("angle", 0.0f, -360.0f, 360.0f, degrees)) {
        return false;
    }
    // Exact axes for the two named directions, so their stripes tile without a stray column.
    const float radians = glm::radians(degrees);
    const float across = degrees == 0.0f ? 1.0f : degrees == 90.0f ? 0.0f : std::cos(radians);
    const float up = degrees == 0.0f ? 0.0f : degrees == 90.0f ? 1.0f : std::sin(radians);
    const long long n = static_cast<long long>(colours.size());
    // Slanted stripes can have negative numbers, and blending at the first boundary asks for
    // stripe -1, so the index has to wrap both ways.
    auto colourOf = [&](long long stripe) { return colours[static_cast<size_t>(Wrap(stripe, n))]; };
    Paint(bitmap, [&](int x, int y) {
        const Texel t = CentreOf(bitmap, x, y);
        // Measured in stripes: with a count of 4 at angle 0, u = 0.375 gives 1.5, the middle of
        // stripe 1.
        const float position = static_cast<float>(count) * (t.u * across + t.v * up);
        const long long stripe = static_cast<long long>(std::floor(position));
        const float within = position - static_cast<float>(stripe);
        const float half = 0.5f * softness;
        // Blends across each boundary over `softness` of a stripe, half on either side.
        if (softness > 0.0f && within >= 1.0f - half) {
            return glm::mix(colourOf(stripe), colourOf(stripe + 1),
                            SmoothStep((within - (1.0f - half)) / softness));
        }
        // The second half of the blend begun at the end of the stripe before. With softness 0.5,
        // the fraction reaches 0.5 at the boundary from both sides, then 1 at a quarter into this
        // stripe, so the two halves join smoothly.
        if (softness > 0.0f && within < half) {
            return glm::mix(colourOf(stripe - 1), colourOf(stripe),
                            SmoothStep((within + half) / softness));
        }
        return colourOf(stripe);
    });
    return true;
}

// The first colour fills the bottom-left square. An even `count` lets the picture tile; an odd one
// puts squares of the same colour side by side at the seam.
bool Checker(KeyReader& keys, Bitmap& bitmap) {
    std::vector<Vector4> colours;
    long long count = 0;
    if (!keys.Colours("colors", {"#ffffff", "#000000"}, 2, 2, colours) ||
        !keys.Integer("count", 8, 1, kMaxSide, count)) {
        return false;
    }
    Paint(bitmap, [&](int x, int y) {
        const Texel t = CentreOf(bitmap, x, y);
        const long long column =
            static_cast<long long>(std::floor(t.u * static_cast<float>(count)));
        const long long row = static_cast<long long>(std::floor(t.v * static_cast<float>(count)));
        // Column and row are never negative here, so the plain remainder is a valid index.
        return colours[static_cast<size_t>((column + row) % 2)];
    });
    return true;
}

// Draws dots of the second colour on the first. The picture tiles when its width is a multiple of
// `spacing` and its height is too, or a multiple of twice `spacing` when the rows are staggered.
bool Dots(KeyReader& keys, Bitmap& bitmap) {
    std::vector<Vector4> colours;
    float spacing = 0.0f;
    float radius = 0.0f;
    bool stagger = true;
    // `spacing` has to be read before `radius`, whose default and upper limit come from it: a
    // spacing of 16 gives a default radius of 4.
    if (!keys.Colours("colors", {"#ffffff", "#000000"}, 2, 2, colours) ||
        !keys.Number("spacing", 16.0f, 1.0f, static_cast<float>(kMaxSide), spacing) ||
        !keys.Number("radius", spacing * 0.25f, 0.0f, spacing, radius) ||
        !keys.Boolean("stagger", true, stagger)) {
        return false;
    }
    Paint(bitmap, [&](int x, int y) {
        // In pixels from the bottom-left corner, so that the dots line up with the UVs.
        const float px = static_cast<float>(x) + 0.5f;
        const float py = static_cast<float>(bitmap.height() - y) - 0.5f;
        const long long row = static_cast<long long>(std::floor(py / spacing));
        // Larger than the distance to any dot tried below, so the first one replaces it.
        float nearest = spacing * 4.0f;
        // With staggered rows the closest dot may sit in the row above or below.
        for (long long r = row - 1; r <= row + 1; ++r) {
            // Wrap is needed for row -1: a plain remainder would give -1, and the row would miss
            // its shift.
            const float shift = stagger && Wrap(r, 2) == 1 ? 0.5f * spacing : 0.0f;
            const float cy = (static_cast<float>(r) + 0.5f) * spacing;
            // The centre of the column the pixel falls in, which is the closest dot of this row.
            // With spacing 16 and px = 20.5, an unshifted row gives 24 and a row shifted by 8
            // gives 16.
            const float cx = (std::floor((px - shift) / spacing) + 0.5f) * spacing + shift;
            nearest = std::min(nearest, std::hypot(px - cx, py - cy));
        }
        // One pixel of soft edge keeps the dots round instead of stair-stepped.
        const float coverage = std::clamp(radius + 0.5f - nearest, 0.0f, 1.0f);
        return glm::mix(colours[0], colours[1], coverage);
    });
    return true;
}

// Mixes a lattice point and a seed into 32 scattered bits. Unsigned arithmetic wraps by
// definition, so the same input gives the same value on every machine and a description always
// paints the same noise.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ x * 0x85EBCA6Bu ^ y * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Sums layers of smoothed random values. Each octave doubles the lattice's density and halves its
// strength, so later ones add finer and fainter detail.
bool Noise(KeyReader& keys, Bitmap& bitmap) {
    std::vector<Vector4> colours;
    long long scale = 0;
    long long octaves = 0;
    long long seed = 0;
    if (!keys.Colours("colors", {"#000000", "#ffffff"}, 2, 2, colours) ||
        !keys.Integer("scale", 8, 1, 256, scale) || !keys.Integer("octaves", 1, 1, 8, octaves) ||
        !keys.Integer("seed", 0, INT32_MIN, UINT32_MAX, seed)) {
        return false;
    }
    // The conversion keeps the low 32 bits, so seeds -1 and 4294967295 paint the same picture.
    const uint32_t seedBits = static_cast<uint32_t>(seed);
    // The lattice wraps at each octave's period, which is what makes the texture tile.
    auto lattice = [&](long long period, long long ix, long long iy, uint32_t octave) {
        // Dropping 8 bits leaves 24, which a float holds exactly, so the result is at least 0 and
        // stays below 1. A point at ix = period wraps to 0 and so matches the opposite edge.
        return static_cast<float>(Hash(static_cast<uint32_t>(Wrap(ix, period)),
                                       static_cast<uint32_t>(Wrap(iy, period)),
                                       seedBits + octave * 0x68E31DA4u) >>
                                  8) /
               static_cast<float>(1u << 24);
    };
    Paint(bitmap, [&](int x, int y) {
        const Texel t = CentreOf(bitmap, x, y);
        float value = 0.0f;
        float amplitude = 1.0f;
        float total = 0.0f;
        for (long long o = 0; o < octaves; ++o) {
            // With a scale of 8 the octaves have 8, 16, 32 and so on cells across the picture. The
            // limits on both keys keep this at or below 256 << 7 = 32768.
            const long long period = scale << o;
            const float fx = t.u * static_cast<float>(period);
            const float fy = t.v * static_cast<float>(period);
            const long long ix = static_cast<long long>(std::floor(fx));
            const long long iy = static_cast<long long>(std::floor(fy));
            // Easing the position within the cell hides the lattice lines that a straight blend
            // would show.
            const float sx = SmoothStep(fx - static_cast<float>(ix));
            const float sy = SmoothStep(fy - static_cast<float>(iy));
            const uint32_t octave = static_cast<uint32_t>(o);
            // Blends the cell's four corners: along x at its lower and upper edge, then between
            // the two results along y.
            const float bottom =
                glm::mix(lattice(period, ix, iy, octave), lattice(period, ix + 1, iy, octave), sx);
            const float top = glm::mix(lattice(period, ix, iy + 1, octave),
                                       lattice(period, ix + 1, iy + 1, octave), sx);
            value += amplitude * glm::mix(bottom, top, sy);
            total += amplitude;
            amplitude *= 0.5f;
        }
        // Dividing by the summed strengths brings the value back to 0 to 1: three octaves add up
        // to 1.75. At least one octave runs, so the total is never 0.
        return glm::mix(colours[0], colours[1], value / total);
    });
    return true;
}

// Blends between colour stops along an axis or outwards from the middle. The stops are gathered in
// order of position, and the painter looks each texel's fraction up among them.
bool Gradient(KeyReader& keys, Bitmap& bitmap) {
    const int direction = keys.Word("direction", {"vertical", "horizontal", "radial"}, 0);
    if (direction < 0) {
        return false;
    }
    const Json* stops = keys.Find("stops");
    // Unlike the other kinds' colours, stops have no default, so a missing list is an error.
    if (stops == nullptr || !stops->is_array() || stops->empty()) {
        return keys.Fail("stops", "a list of one or more colours or {\"position\", \"color\"}",
                         stops == nullptr ? Json("nothing") : *stops);
    }
    std::vector<std::pair<float, Vector4>> points;
    for (size_t i = 0; i < stops->size(); ++i) {
        const Json& stop = (*stops)[i];
        const std::string where = "stops[" + std::to_string(i) + "]";
        // A bare colour is placed by its index alone: three stops fall at 0, 0.5 and 1. A single
        // stop is put at 0, as the division would otherwise be by zero.
        const float even = stops->size() == 1
                               ? 0.0f
                               : static_cast<float>(i) / static_cast<float>(stops->size() - 1);
        Vector4 colour;
        if (stop.is_object()) {
            const auto position = stop.find("position");
            const auto colourValue = stop.find("color");
            // Exactly two members are required because NoOtherKeys looks only at the top level and
            // would not notice a mistyped key inside a stop.
            if (stop.size() != 2 || position == stop.end() || colourValue == stop.end() ||
                !position->is_number() || !(position->get<double>() >= 0.0) ||
                !(position->get<double>() <= 1.0) || !ParseColour(*colourValue, colour)) {
                return keys.Fail(where, "{\"position\": 0 to 1, \"color\": \"#rrggbb\" or similar}",
                                 stop);
            }
            points.emplace_back(position->get<float>(), colour);
        } else if (ParseColour(stop, colour)) {
            points.emplace_back(even, colour);
        } else {
            return keys.Fail(where, "a colour or {\"position\", \"color\"}", stop);
        }
        // Lookup needs the positions in rising order. Equal ones are allowed and make a hard edge,
        // and evenly placed bare colours are held to the same order as explicit positions.
        if (points.size() > 1 && points.back().first < points[points.size() - 2].first) {
            return keys.Fail(where, "at or after the stop before it", stop);
        }
    }
    // Positions before the first stop or after the last take that stop's colour, so the stops need
    // not reach 0 and 1.
    auto at = [&](float t) {
        if (t <= points.front().first) {
            return points.front().second;
        }
        for (size_t i = 1; i < points.size(); ++i) {
            if (t <= points[i].first) {
                // Where two stops share position 0.5, exactly 0.5 still ends on the first one's
                // colour, and anything beyond it blends onwards from the second's.
                const float span = points[i].first - points[i - 1].first;
                return span <= 0.0f ? points[i].second
                                    : glm::mix(points[i - 1].second, points[i].second,
                                               (t - points[i - 1].first) / span);
            }
        }
        return points.back().second;
    };
    Paint(bitmap, [&](int x, int y) {
        // Edge to edge rather than pixel centres: the end stops land exactly on the end pixels.
        auto fraction = [](int i, int n) {
            // In a picture 5 wide, x = 4 gives 1. A side of one pixel has no extent to divide by
            // and counts as the start.
            return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        };
        if (direction == 2) {
            // From the middle of the picture out to the middle of its nearest edge; corners
            // beyond that carry the last stop, so a soft spot fades out before the square ends.
            const float u = 2.0f * fraction(x, bitmap.width()) - 1.0f;
            const float v = 2.0f * fraction(y, bitmap.height()) - 1.0f;
            return at(std::min(1.0f, std::sqrt(u * u + v * v)));
        }
        // The vertical direction starts at the bottom: the last stored row gives 0 and the top row
        // 1.
        return at(direction == 0 ? fraction(bitmap.height() - 1 - y, bitmap.height())
                                 : fraction(x, bitmap.width()));
    });
    return true;
}

// Paints a rectangle with rounded corners, transparent outside them, and with a border when asked
// for. Edges come from a distance to the outline, so fill, border and corners share one softening
// rule.
bool Rounded(KeyReader& keys, Bitmap& bitmap) {
    const float width = static_cast<float>(bitmap.width());
    const float height = static_cast<float>(bitmap.height());
    // When only checking, the picture has no size and this is 0. That affects just the default
    // radius, as the limits below use fixed numbers.
    const float half = std::min(width, height) / 2.0f;
    Vector4 fill;
    Vector4 edge;
    float radius = 0.0f;
    float border = 0.0f;
    if (!keys.Colour("color", "#ffffff", fill) || !keys.Colour("borderColor", "#ffffff", edge) ||
        !keys.Number("radius", half / 2.0f, 0.0f, kMaxSide / 2.0f, radius) ||
        !keys.Number("border", 0.0f, 0.0f, kMaxSide / 2.0f, border)) {
        return false;
    }
    // A checked description has no size to hold them to; beyond half the shorter side, the
    // picture is as round as it gets.
    radius = std::min(radius, half);
    Paint(bitmap, [&](int x, int y) {
        // The pixel centre's signed distance from the outline, negative inside; a pixel's worth
        // of it blends, so the stretched picture keeps smooth corners.
        const float dx =
            std::abs(static_cast<float>(x) + 0.5f - width / 2.0f) - (width / 2.0f - radius);
        const float dy =
            std::abs(static_cast<float>(y) + 0.5f - height / 2.0f) - (height / 2.0f - radius);
        // The first part measures outside the inner box that the corners are rounded around, the
        // second inside it. In a 64 x 64 picture with radius 16, pixel (0, 31) gives 15.5 - 16 =
        // -0.5, still inside; corner (0, 0) gives 21.9 - 16 = 5.9, outside.
        const float distance = glm::length(Vector2(std::max(dx, 0.0f), std::max(dy, 0.0f))) +
                               std::min(std::max(dx, dy), 0.0f) - radius;
        // The border lies inward from the outline: with a border of 2, a distance of -2.5 is pure
        // fill and -1.5 pure border. The test for 0 matters, because the formula would otherwise
        // tint the outermost pixels with the border's colour.
        Vector4 colour =
            border > 0.0f ? glm::mix(fill, edge, std::clamp(distance + border + 0.5f, 0.0f, 1.0f))
                          : fill;
        // Only alpha fades, from full at a distance of -0.5 to none at 0.5. The colour channels
        // keep their values, so softened edges do not darken.
        colour.a *= std::clamp(0.5f - distance, 0.0f, 1.0f);
        return colour;
    });
    return true;
}

using Generator = bool (*)(KeyReader&, Bitmap&);

// Built on first use. The map is ordered by name, which also gives the order of the kinds in error
// messages. A new kind needs only its function and an entry here.
const std::map<std::string, Generator>& Generators() {
    static const std::map<std::string, Generator> generators = {
        {"solid", Solid}, {"stripes", Stripes},   {"checker", Checker}, {"dots", Dots},
        {"noise", Noise}, {"gradient", Gradient}, {"rounded", Rounded},
    };
    return generators;
}

bool ReadSize(const Json& description, const std::string& kind, int& width, int& height,
              std::string& error) {
    width = height = kDefaultSide;
    const auto size = description.find("size");
    if (size == description.end()) {
        return true;
    }
    auto side = [](const Json& v, int& out) {
        if (!Reader::IsInteger(v, 1, kMaxSide)) {
            return false;
        }
        out = v.get<int>();
        return true;
    };
    if (side(*size, width)) {
        height = width;
        return true;
    }
    if (size->is_array() && size->size() == 2 && side((*size)[0], width) &&
        side((*size)[1], height)) {
        return true;
    }
    error = "texture '" + kind + "': 'size' must be an integer from 1 to " +
            std::to_string(kMaxSide) + " or [width, height] of such, got " + size->dump();
    return false;
}

// With `paint` false, every key is read and checked as for painting, on a picture of no texels.
bool Generate(const nlohmann::json& description, bool paint, Bitmap& out, std::string& error) {
    const auto& generators = Generators();
    std::string kinds;
    for (const auto& [name, generator] : generators) {
        kinds += (kinds.empty() ? "" : ", ") + name;
    }
    if (!description.is_object()) {
        error = "texture description must be an object with a 'kind' (" + kinds + "), got " +
                description.dump();
        return false;
    }
    // A missing kind, one that is not a string and an unknown name all end at the same error
    // below.
    const auto kind = description.find("kind");
    const auto generator = kind != description.end() && kind->is_string()
                               ? generators.find(kind->get<std::string>())
                               : generators.end();
    if (generator == generators.end()) {
        error = "texture: 'kind' must be one of " + kinds + ", got " +
                (kind == description.end() ? std::string("nothing") : kind->dump());
        return false;
    }
    int width = 0;
    int height = 0;
    if (!ReadSize(description, generator->first, width, height, error)) {
        return false;
    }
    KeyReader keys(description, generator->first, error);
    // A check allocates no picture, whatever size the description asks for.
    Bitmap bitmap = paint ? Bitmap(width, height) : Bitmap();
    // The order matters: the generator registers its keys as it reads them, and only then can
    // leftovers be told apart. A description with a stray key is therefore painted first and the
    // result dropped.
    if (!generator->second(keys, bitmap) || !keys.NoOtherKeys()) {
        return false;
    }
    // Reached only on success, so a failed call leaves the caller's bitmap as it was.
    out = std::move(bitmap);
    return true;
}

}  // namespace

// Returns the painted picture, or the message of the first problem found.
Result<Bitmap> GenerateTexture(const nlohmann::json& description) {
    Bitmap bitmap;
    if (std::string error; !Generate(description, true, bitmap, error)) {
        return Fail(error);
    }
    return bitmap;
}

// Runs the same key and size checks as GenerateTexture without painting, so it reports the same
// message for a bad description at little cost.
Status CheckTexture(const nlohmann::json& description) {
    Bitmap none;
    if (std::string error; !Generate(description, false, none, error)) {
        return Fail(error);
    }
    return {};
}

}  // namespace engine
