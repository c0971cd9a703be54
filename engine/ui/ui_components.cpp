#include "engine/ui/ui_components.h"

#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/key_panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/swipe_area.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiComponents() {
    ComponentRegistry::RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                                 {"Vertical", FillMethod::Vertical},
                                                 {"Radial360", FillMethod::Radial360}});

    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::RegisterEnum<ScreenMatchMode>(
        {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
         {"Expand", ScreenMatchMode::Expand}});
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<SwipeArea>("SwipeArea");
    ComponentRegistry::Register<KeyPanel>("KeyPanel");
}

}  // namespace engine
