#include "engine/render/png_encoder.h"

#include <zlib.h>
#include <zopfli/zopfli.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace engine {
namespace {

// PNG's colour types.
constexpr std::uint8_t kTruecolour = 2;
constexpr std::uint8_t kIndexed = 3;
constexpr std::uint8_t kTruecolourAlpha = 6;

constexpr int kFilterCount = 5;  // None, Sub, Up, Average, Paeth

std::uint32_t Packed(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// How the pixels are laid out in the file: the unfiltered rows and what the header and palette
// chunks say of them.
struct Layout {
    std::uint8_t colourType = kTruecolourAlpha;
    std::uint8_t bitDepth = 8;
    // Bytes from a byte to the same byte of the pixel before it, as the filters count them.
    std::size_t pixelBytes = 4;
    std::size_t rowBytes = 0;
    std::vector<std::uint8_t> rows;
    // Packed RGBA, the entries that are not opaque first, so that tRNS lists only those.
    std::vector<std::uint32_t> palette;
};

// The colours with how often each comes, or nothing once there are more than a palette holds.
std::optional<std::map<std::uint32_t, std::size_t>> CountColours(const Bitmap& picture) {
    std::map<std::uint32_t, std::size_t> counts;
    const std::vector<std::uint8_t>& pixels = picture.pixels();
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ++counts[Packed(&pixels[i])];
        if (counts.size() > 256) {
            return std::nullopt;
        }
    }
    return counts;
}

Layout Indexed(const Bitmap& picture, const std::map<std::uint32_t, std::size_t>& counts) {
    Layout layout;
    layout.colourType = kIndexed;
    const std::size_t colours = counts.size();
    layout.bitDepth = colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
    layout.pixelBytes = 1;
    // See-through entries first, then the most frequent (small indices pack well), then by
    // value, so the order is the same on every run.
    std::vector<std::pair<std::uint32_t, std::size_t>> order(counts.begin(), counts.end());
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        const bool aOpaque = (a.first & 0xff) == 0xff;
        const bool bOpaque = (b.first & 0xff) == 0xff;
        if (aOpaque != bOpaque) {
            return !aOpaque;
        }
        if (a.second != b.second) {
            return a.second > b.second;
        }
        return a.first < b.first;
    });
    std::map<std::uint32_t, std::uint8_t> index;
    for (const auto& [colour, count] : order) {
        index.emplace(colour, static_cast<std::uint8_t>(layout.palette.size()));
        layout.palette.push_back(colour);
    }
    const auto width = static_cast<std::size_t>(picture.width());
    layout.rowBytes = (width * layout.bitDepth + 7) / 8;
    layout.rows.assign(layout.rowBytes * static_cast<std::size_t>(picture.height()), 0);
    const std::vector<std::uint8_t>& pixels = picture.pixels();
    const std::size_t perByte = 8 / layout.bitDepth;
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height()); ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint8_t i = index.at(Packed(&pixels[(y * width + x) * 4]));
            const auto shift = static_cast<unsigned>(8 - layout.bitDepth * (x % perByte + 1));
            layout.rows[y * layout.rowBytes + x / perByte] |= static_cast<std::uint8_t>(i << shift);
        }
    }
    return layout;
}

Layout Direct(const Bitmap& picture) {
    const std::vector<std::uint8_t>& pixels = picture.pixels();
    bool opaque = true;
    for (std::size_t i = 3; i < pixels.size() && opaque; i += 4) {
        opaque = pixels[i] == 255;
    }
    Layout layout;
    if (!opaque) {
        layout.rowBytes = static_cast<std::size_t>(picture.width()) * 4;
        layout.rows = pixels;
        return layout;
    }
    layout.colourType = kTruecolour;
    layout.pixelBytes = 3;
    layout.rowBytes = static_cast<std::size_t>(picture.width()) * 3;
    layout.rows.reserve(layout.rowBytes * static_cast<std::size_t>(picture.height()));
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        layout.rows.insert(layout.rows.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i),
                           pixels.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    return layout;
}

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row through one filter, its type byte first, onto `out`.
void FilterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
               std::size_t pixelBytes, int filter, std::vector<std::uint8_t>& out) {
    out.push_back(static_cast<std::uint8_t>(filter));
    for (std::size_t i = 0; i < length; ++i) {
        const int a = i >= pixelBytes ? row[i - pixelBytes] : 0;
        const int b = above[i];
        const int c = i >= pixelBytes ? above[i - pixelBytes] : 0;
        const int predicted = filter == 1   ? a
                              : filter == 2 ? b
                              : filter == 3 ? (a + b) / 2
                              : filter == 4 ? Paeth(a, b, c)
                                            : 0;
        out.push_back(static_cast<std::uint8_t>(row[i] - predicted));
    }
}

// Small differences, read as signed bytes, are what deflate packs best; the usual guess at
// the row's best filter.
std::size_t Cost(const std::uint8_t* filtered, std::size_t length) {
    std::size_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) {
        sum += filtered[i] < 128 ? filtered[i] : 256u - filtered[i];
    }
    return sum;
}

// The image data with every row through `filter`, or each through the one of least cost when
// `filter` is kFilterCount.
std::vector<std::uint8_t> Filtered(const Layout& layout, int filter) {
    const std::size_t height = layout.rowBytes == 0 ? 0 : layout.rows.size() / layout.rowBytes;
    const std::vector<std::uint8_t> none(layout.rowBytes, 0);
    std::vector<std::uint8_t> out;
    out.reserve((layout.rowBytes + 1) * height);
    std::vector<std::uint8_t> trial;
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = layout.rows.data() + y * layout.rowBytes;
        const std::uint8_t* above = y == 0 ? none.data() : row - layout.rowBytes;
        if (filter < kFilterCount) {
            FilterRow(row, above, layout.rowBytes, layout.pixelBytes, filter, out);
            continue;
        }
        std::vector<std::uint8_t> best;
        std::size_t bestCost = 0;
        for (int f = 0; f < kFilterCount; ++f) {
            trial.clear();
            FilterRow(row, above, layout.rowBytes, layout.pixelBytes, f, trial);
            const std::size_t cost = Cost(trial.data() + 1, layout.rowBytes);
            if (f == 0 || cost < bestCost) {
                bestCost = cost;
                best.swap(trial);
            }
        }
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

// The size zlib at its best level packs `data` to.
Result<std::size_t> DeflatedSize(const std::vector<std::uint8_t>& data, int strategy) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, strategy) != Z_OK) {
        return Fail("zlib could not start deflating");
    }
    std::vector<Bytef> out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int finished = deflate(&stream, Z_FINISH);
    const std::size_t size = stream.total_out;
    deflateEnd(&stream);
    if (finished != Z_STREAM_END) {
        return Fail("zlib could not deflate the pixels");
    }
    return size;
}

// A zlib stream, as PNG's image data is, of zopfli's smallest deflate.
std::string Zopfli(const std::vector<std::uint8_t>& data) {
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    unsigned char* out = nullptr;
    std::size_t size = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_ZLIB, data.data(), data.size(), &out, &size);
    std::string packed(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return packed;
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xff));
    }
}

void PutChunk(std::string& out, const char (&type)[5], const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    PutU32(out,
           static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                                            static_cast<uInt>(out.size() - start))));
}

}  // namespace

Result<std::string> PngEncoder::Encode(const Bitmap& picture) {
    if (picture.empty()) {
        return Fail("an empty picture is no PNG");
    }
    const auto counts = CountColours(picture);
    const Layout layout = counts ? Indexed(picture, *counts) : Direct(picture);

    // zlib tries every filtering quickly; the one it packs best goes through zopfli, whose
    // slow search packs the same data a tenth smaller again.
    int bestFilter = 0;
    std::optional<std::size_t> bestSize;
    for (int filter = 0; filter <= kFilterCount; ++filter) {
        const std::vector<std::uint8_t> data = Filtered(layout, filter);
        for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED}) {
            const Result<std::size_t> packed = DeflatedSize(data, strategy);
            if (!packed) {
                return Fail(packed.error());
            }
            if (!bestSize || *packed < *bestSize) {
                bestSize = *packed;
                bestFilter = filter;
            }
        }
    }

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(picture.width()));
    PutU32(header, static_cast<std::uint32_t>(picture.height()));
    // Bit depth, colour type, deflate, adaptive filtering, no interlace.
    header += {static_cast<char>(layout.bitDepth), static_cast<char>(layout.colourType), 0, 0, 0};
    PutChunk(png, "IHDR", header);
    if (!layout.palette.empty()) {
        std::string colours;
        std::string alphas;
        for (const std::uint32_t entry : layout.palette) {
            colours += {static_cast<char>(entry >> 24), static_cast<char>((entry >> 16) & 0xff),
                        static_cast<char>((entry >> 8) & 0xff)};
            if ((entry & 0xff) != 0xff) {
                alphas.push_back(static_cast<char>(entry & 0xff));
            }
        }
        PutChunk(png, "PLTE", colours);
        if (!alphas.empty()) {
            PutChunk(png, "tRNS", alphas);
        }
    }
    PutChunk(png, "IDAT", Zopfli(Filtered(layout, bestFilter)));
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace engine
