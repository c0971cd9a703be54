/*
 * Rasterises a range of a font's characters with FreeType into one square atlas of single-byte
 * coverage, and records each glyph's box, texture coordinates and advance. BakeFont opens and
 * sizes the font, then calls Bake for each code in turn; Bake renders into FreeType's glyph slot
 * and has the shared Packer copy the bitmap out. Any failure gives up the whole font, with a
 * message that starts with the path.
 */
#include "engine/render/font_bake.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "engine/reflect/readable_file.h"

namespace engine {
namespace {

// Deleters that let unique_ptr own FreeType's handles, so the early returns in BakeFont release
// them.
struct LibraryDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Debian's FreeType is built without FT_Error_String's texts; its error list, included this
// way as its documentation shows, gives them.
struct ErrorText {
    int code;
    const char* text;
};
#undef FTERRORS_H_
// FreeType's error header expands one FT_ERRORDEF per error between a list start and a list end.
// These macros turn that into the rows of kErrorTexts, keeping the value and the text and dropping
// the name.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST constexpr ErrorText kErrorTexts[] = {
#define FT_ERROR_END_LIST \
    }                     \
    ;
#include FT_ERRORS_H

std::string Reason(FT_Error error) {
    for (const ErrorText& known : kErrorTexts) {
        if (known.code == error) {
            return known.text;
        }
    }
    return "FreeType error " + std::to_string(error);
}

// FreeType gives scaled distances in 26.6 fixed point, so 96 means 1.5 pixels.
float Pixels(FT_Pos sixtyFourths) {
    return static_cast<float>(sixtyFourths) / 64.0f;
}

// Glyph bitmaps placed left to right in rows, with a gap so that filtering never bleeds one
// glyph into the next.
class Packer {
  public:
    explicit Packer(int size)
        : size_(size), atlas_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}

    // The top-left corner the bitmap was copied to, or false when the atlas is full.
    bool Place(const FT_Bitmap& bitmap, int& x, int& y) {
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        // Starts a new row below the tallest glyph of the current one. In an atlas of 2048, a
        // bitmap 20 wide at pen 2040 would end at 2060, so it moves to the left edge.
        if (penX_ + width > size_) {
            penX_ = Gap;
            penY_ += rowHeight_ + Gap;
            rowHeight_ = 0;
        }
        // Checked again after the wrap, which cannot help a bitmap wider than the atlas or one
        // with too little height left below.
        if (penX_ + width > size_ || penY_ + height > size_) {
            return false;
        }
        for (int row = 0; row < height; ++row) {
            // Rows are copied one by one because pitch, the byte step between bitmap rows, may
            // differ from the width. A blank glyph has no rows and copies nothing.
            std::memcpy(atlas_.data() + static_cast<std::size_t>(penY_ + row) * size_ + penX_,
                        bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                        static_cast<std::size_t>(width));
        }
        x = penX_;
        y = penY_;
        penX_ += width + Gap;
        rowHeight_ = std::max(rowHeight_, height);
        return true;
    }

    // Moves the pixels out, so nothing can be placed afterwards.
    std::vector<std::uint8_t> Take() { return std::move(atlas_); }

  private:
    static constexpr int Gap = 2;
    int size_;
    std::vector<std::uint8_t> atlas_;
    int penX_ = Gap;
    int penY_ = Gap;
    int rowHeight_ = 0;
};

// Loads, checks, renders and packs one character, in that order: the outline has to be examined
// before rendering turns the slot into a bitmap.
Result<BakedGlyph> Bake(FT_Face face, std::uint32_t code, int atlasSize, Packer& packer) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    const std::string which = std::string("the glyph of ") + name;
    // The game's texts are in printable ASCII; a font that lost one of those characters, or its
    // outline (a damaged table FreeType set aside), would draw them as blanks or boxes.
    const bool needed = code > ' ' && code < 0x7F;
    // Index 0 is the font's own missing-character glyph. For codes outside the needed range it is
    // accepted and baked like any other.
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (needed && index == 0) {
        return Fail("the font has no character " + std::string(name));
    }
    // Unhinted, as text is drawn scaled from this one size.
    if (const FT_Error error = FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        error != 0) {
        return Fail(which + " cannot be read (" + Reason(error) + ")");
    }
    // The face has a single slot that the next load overwrites, so the bitmap and metrics must be
    // copied out before the following character.
    FT_GlyphSlot slot = face->glyph;
    if (needed && slot->outline.n_points == 0) {
        return Fail(which + " has no outline");
    }
    // A glyph's box comes from the file; one larger than the atlas would only cost memory to
    // draw before it is refused.
    FT_BBox box;
    // The control box encloses every outline point and is cheap to get without drawing. It is in
    // 64ths of a pixel, hence the limit times 64.
    FT_Outline_Get_CBox(&slot->outline, &box);
    if (box.xMax - box.xMin > static_cast<FT_Pos>(atlasSize) * 64 ||
        box.yMax - box.yMin > static_cast<FT_Pos>(atlasSize) * 64) {
        return Fail(which + " is larger than the atlas");
    }
    if (const FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL); error != 0) {
        return Fail(which + " cannot be drawn (" + Reason(error) + ")");
    }
    int x = 0;
    int y = 0;
    if (!packer.Place(slot->bitmap, x, y)) {
        return Fail("the font's glyphs do not fit the atlas");
    }
    const float texel = 1.0f / static_cast<float>(atlasSize);
    const auto left = static_cast<float>(slot->bitmap_left);
    // bitmap_top counts upwards from the baseline; negating it gives y-down boxes, so a glyph
    // rising 50 pixels has its top at -50.
    const auto top = static_cast<float>(-slot->bitmap_top);
    const auto width = static_cast<float>(slot->bitmap.width);
    const auto height = static_cast<float>(slot->bitmap.rows);
    // Box first, then texture coordinates as fractions of the atlas, then the advance.
    // linearHoriAdvance is unhinted 16.16 fixed point, so dividing by 65536 gives pixels and keeps
    // the fraction, which whole-pixel rounding would lose along a line.
    return BakedGlyph{left,
                      top,
                      left + width,
                      top + height,
                      static_cast<float>(x) * texel,
                      static_cast<float>(y) * texel,
                      (static_cast<float>(x) + width) * texel,
                      (static_cast<float>(y) + height) * texel,
                      static_cast<float>(slot->linearHoriAdvance) / 65536.0f};
}

}  // namespace

Result<BakedFont> BakeFont(const std::string& path, float pixelHeight, std::uint32_t first,
                           std::uint32_t count, int atlasSize) {
    Result<std::vector<unsigned char>> data = ReadFileBytes(path);
    if (!data) {
        return Fail(data.error());
    }
    if (data->empty()) {
        return Fail(path + ": not a font (the file is empty)");
    }
    FT_Library rawLibrary = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&rawLibrary); error != 0) {
        return Fail(path + ": cannot start the font library (" + Reason(error) + ")");
    }
    // Declared before the face so that it is destroyed after it; closing the library first would
    // leave FT_Done_Face a dead handle.
    const std::unique_ptr<FT_LibraryRec_, LibraryDone> library(rawLibrary);
    FT_Face rawFace = nullptr;
    // FreeType reads from this memory without copying it, so data must outlive the face, as its
    // earlier declaration ensures.
    if (const FT_Error error = FT_New_Memory_Face(library.get(), data->data(),
                                                  static_cast<FT_Long>(data->size()), 0, &rawFace);
        error != 0) {
        return Fail(path + ": not a font (" + Reason(error) + ")");
    }
    const std::unique_ptr<FT_FaceRec_, FaceDone> face(rawFace);
    if (!FT_IS_SCALABLE(face.get())) {
        return Fail(path + ": not a font of outlines, which scale");
    }
    // REAL_DIM fits ascender minus descender, not the em square, to the requested height. That
    // height is in 64ths of a pixel, so 72 becomes 4608, and the zero width means the same scale
    // both ways.
    FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_REAL_DIM, 0,
                               static_cast<FT_Long>(pixelHeight * 64.0f), 0, 0};
    if (const FT_Error error = FT_Request_Size(face.get(), &request); error != 0) {
        return Fail(path + ": the font cannot be sized (" + Reason(error) + ")");
    }
    Packer packer(atlasSize);
    BakedFont baked;
    // Glyphs are stored in code order, so a character sits at code - first, the index
    // Font::GlyphOf uses.
    for (std::uint32_t code = first; code < first + count; ++code) {
        Result<BakedGlyph> glyph = Bake(face.get(), code, atlasSize, packer);
        if (!glyph) {
            return Fail(path + ": " + glyph.error());
        }
        baked.glyphs.push_back(*glyph);
    }
    // The face's ascender, descender and height are in font units; y_scale converts them to 64ths
    // of a pixel.
    const FT_Fixed yScale = face->size->metrics.y_scale;
    baked.ascent = Pixels(FT_MulFix(face->ascender, yScale));
    baked.descent = Pixels(FT_MulFix(face->descender, yScale));
    // What remains of the line height beyond ascent and descent: 85 - 57 + (-15) = 13. It needs
    // both values set above, and Font::Layout adds the three back to 85.
    baked.lineGap = Pixels(FT_MulFix(face->height, yScale)) - baked.ascent + baked.descent;
    baked.atlas = packer.Take();
    return baked;
}

}  // namespace engine
