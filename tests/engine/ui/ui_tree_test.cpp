#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/outline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A canvas holding a panel (with a label inside) and a button, walked once before each change so
// that the change has to be seen against a walk already kept.
class UiTreeTest : public testing_support::EngineTest {
  public:
    // A fresh interface; the one before, if any, is switched off first.
    void Build() {
        if (canvas_ != nullptr) {
            // The earlier interface stays in the world and would otherwise appear in the next
            // case's walk. This also means that a case must not destroy canvas_, since it is used
            // here afterwards.
            canvas_->SetActive(false);
        }
        canvas_ = engine().CreateGameObject("Canvas");
        canvas_->AddComponent<Canvas>();
        canvas_->AddComponent<RectTransform>();
        panel_ = Element("Panel", canvas_);
        label_ = Element("Label", panel_);
        label_->AddComponent<Text>();
        button_ = Element("Button", canvas_);
        button_->AddComponent<Image>();
    }

    GameObject* Element(const std::string& name, GameObject* parent) {
        GameObject* object = engine().CreateGameObject(name);
        object->transform()->SetParent(parent->transform(), false);
        object->AddComponent<RectTransform>();
        return object;
    }

    // Names in walking order, each with the components found on it.
    std::vector<std::string> Walk() {
        // The same tree_ serves all the cases, so a walk kept from the interface before must give
        // way as well.
        tree_.Refresh(engine());
        std::vector<std::string> names;
        for (const UiTree::CanvasRange& canvas : tree_.canvases()) {
            // The canvases share one element array, each owning the half-open range from first up
            // to, but not including, end.
            for (std::size_t i = canvas.first; i < canvas.end; ++i) {
                const UiTree::Element& e = tree_.elements()[i];
                // Suffixes have a fixed order, whatever order the components were added in: a
                // label given an outline reads "Label+text+outline".
                names.push_back(e.transform->gameObject()->name + (e.text ? "+text" : "") +
                                (e.image ? "+image" : "") + (e.rawImage ? "+raw" : "") +
                                (e.outline ? "+outline" : ""));
            }
        }
        return names;
    }

    // Public, because the cases' lambdas receive a plain UiTreeTest&, through which the derived
    // test class could not reach protected members. Build sets all four anew, so pointers to what
    // a case destroyed are replaced before the next one.
    GameObject* canvas_ = nullptr;
    GameObject* panel_ = nullptr;
    GameObject* label_ = nullptr;
    GameObject* button_ = nullptr;
    UiTree tree_;
};

TEST_F(UiTreeTest, AKeptWalkFollowsEveryChangeOfShapeAndComponents) {
    struct Case {
        const char* name;
        std::function<void(UiTreeTest&)> change;
        std::vector<std::string> walk;
    };
    // A parent comes before its children and siblings keep their order, so moving the label under
    // the button puts it last. Destroying the panel or switching it off takes the label out too,
    // while destroying only the image keeps "Button" in the list.
    const std::vector<Case> cases = {
        {"nothing", [](UiTreeTest&) {}, {"Canvas", "Panel", "Label+text", "Button+image"}},
        {"an element made",
         [](UiTreeTest& t) { t.Element("Popup", t.canvas_); },
         {"Canvas", "Panel", "Label+text", "Button+image", "Popup"}},
        {"a component added",
         [](UiTreeTest& t) { t.label_->AddComponent<Outline>(); },
         {"Canvas", "Panel", "Label+text+outline", "Button+image"}},
        {"a camera's picture added",
         [](UiTreeTest& t) { t.panel_->AddComponent<RawImage>(); },
         {"Canvas", "Panel+raw", "Label+text", "Button+image"}},
        {"a component destroyed",
         [](UiTreeTest& t) { World::Current().Destroy(t.button_->GetComponent<Image>()); },
         {"Canvas", "Panel", "Label+text", "Button"}},
        {"an object destroyed",
         [](UiTreeTest& t) { World::Current().Destroy(t.panel_); },
         {"Canvas", "Button+image"}},
        {"an object switched off",
         [](UiTreeTest& t) { t.panel_->SetActive(false); },
         {"Canvas", "Button+image"}},
        {"a new parent",
         [](UiTreeTest& t) { t.label_->transform()->SetParent(t.button_->transform(), false); },
         {"Canvas", "Panel", "Button+image", "Label+text"}},
        {"a new sibling order",
         [](UiTreeTest& t) { t.button_->transform()->SetAsFirstSibling(); },
         {"Canvas", "Button+image", "Panel", "Label+text"}},
        {"the canvas disabled",
         [](UiTreeTest& t) { t.canvas_->GetComponent<Canvas>()->SetEnabled(false); },
         {}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since all the cases share one expectation.
        SCOPED_TRACE(c.name);
        Build();
        Walk();
        c.change(*this);
        EXPECT_EQ(Walk(), c.walk);
    }
}

// Canvases follow their sorting orders as code changes them, without a change of shape; of two
// with the same order, the one found first in the tree comes first.
TEST_F(UiTreeTest, CanvasesFollowTheirSortingOrders) {
    Build();
    GameObject* over = engine().CreateGameObject("Over");
    auto* overCanvas = over->AddComponent<Canvas>();
    // Refreshes on each call, because a changed sortingOrder shows only after that. The front
    // canvas is the one with the lowest order.
    auto first = [&] {
        tree_.Refresh(engine());
        return tree_.canvases().front().canvas->gameObject()->name;
    };
    EXPECT_EQ(first(), "Canvas");
    overCanvas->sortingOrder = -1;
    EXPECT_EQ(first(), "Over");
    // Back to a tie: the tree order must return, rather than the order left by the last sort,
    // which had "Over" in front.
    overCanvas->sortingOrder = 0;
    EXPECT_EQ(first(), "Canvas");
}

// The canvases are known as they are switched on, but go in the order a walk down the tree meets
// them, whatever the order they were switched on in; one inside another is part of the outer one.
TEST_F(UiTreeTest, CanvasesOfOneSortingOrderGoInTreeOrder) {
    struct Case {
        std::string name;
        std::function<void(UiTreeTest&, GameObject&)> change;
        std::vector<std::string> canvases;
    };
    const std::vector<Case> cases = {
        {"as made", [](UiTreeTest&, GameObject&) {}, {"Canvas", "Second"}},
        {"the first switched on again last",
         [](UiTreeTest& t, GameObject&) {
             t.canvas_->GetComponent<Canvas>()->SetEnabled(false);
             t.Walk();
             t.canvas_->GetComponent<Canvas>()->SetEnabled(true);
         },
         {"Canvas", "Second"}},
        {"the second put first",
         [](UiTreeTest&, GameObject& second) { second.transform()->SetAsFirstSibling(); },
         {"Second", "Canvas"}},
        {"the second inside the first's panel",
         [](UiTreeTest& t, GameObject& second) {
             second.transform()->SetParent(t.panel_->transform(), false);
         },
         {"Canvas"}},
        {"the second kept across scenes",
         [](UiTreeTest&, GameObject& second) { World::Current().DontDestroyOnLoad(&second); },
         {"Second", "Canvas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        GameObject* second = engine().CreateGameObject("Second");
        second->AddComponent<Canvas>();
        second->AddComponent<RectTransform>();
        Walk();
        c.change(*this, *second);
        tree_.Refresh(engine());
        std::vector<std::string> names;
        for (const UiTree::CanvasRange& canvas : tree_.canvases()) {
            names.push_back(canvas.canvas->gameObject()->name);
        }
        EXPECT_EQ(names, c.canvases);
        second->SetActive(false);
    }
}

}  // namespace
}  // namespace engine
