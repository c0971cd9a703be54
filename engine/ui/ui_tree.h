#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Image;
class Outline;
class RawImage;
class RectTransform;
class Text;
class Transform;
class World;

// The interface as the layout pass and the painter walk it: the active canvases and, depth first
// below each, its active elements with the components those walks read. The canvases come from
// the world's CanvasList, put in tree order; finding the elements asks each object below them
// for its components, a search through their types. Both are done again only when the world's
// structure stamp says that objects, components, parents, order or activation changed, so a
// frame of a still interface walks a flat list.
class UiTree {
  public:
    struct Element {
        Transform* transform;
        // Null only for a canvas without one, which is laid out below but not drawn.
        RectTransform* layout;
        Image* image;
        RawImage* rawImage;
        Text* text;
        Outline* outline;
        // The index of the parent element; a canvas names itself.
        std::size_t parent;
    };
    // A canvas is the first of its elements, `[first, end)`.
    struct CanvasRange {
        Canvas* canvas;
        std::size_t first;
        std::size_t end;
    };

    // Searched again when the world changed shape since the last call, and the canvases put in
    // drawing order by their sorting orders, which code may change at any time. True when it
    // searched again: the elements are numbered anew.
    bool Refresh(const World& world);

    const std::vector<Element>& elements() const { return elements_; }
    // By sorting order, lowest first; a canvas inside another is part of it and not listed. Of
    // two with the same order, the one found first in the tree.
    const std::vector<CanvasRange>& canvases() const { return sorted_; }

  private:
    void FindCanvases(const World& world);
    void CollectBelow(Transform& t, std::size_t parent);

    std::uint64_t stamp_ = 0;
    std::vector<Element> elements_;
    std::vector<CanvasRange> found_;
    std::vector<CanvasRange> sorted_;
};

}  // namespace engine
