/*
 * Spreads the icon making over frames, because the store scene has to open between its two halves:
 * one call makes the shop's icons and asks for the store, later calls wait for a StoreManager, and
 * the last makes the decor's icons.
 */
#include "game/tools/icon_run.h"

#include "game/state/loader.h"
#include "game/store/store_manager.h"
#include "game/tools/shop_icons.h"
#include "game/tools/store_icons.h"

namespace game {

engine::Status IconRun::AfterFrame() {
    engine::Status made;
    switch (step_) {
        case Step::Shop:
            made = MakeShopIcons(folder_, size_);
            if (made && Loader::instance) {
                Loader::instance->OpenStoreScene();
                step_ = Step::Store;
                return {};
            }
            break;
        case Step::Store:
            // The store opens in the frame after it is asked for.
            if (!StoreManager::instance) {
                return {};
            }
            made = MakeStoreIcons(folder_ + "/Store", size_);
            break;
        case Step::Done:
            return {};
    }
    step_ = Step::Done;
    return made;
}

}  // namespace game
