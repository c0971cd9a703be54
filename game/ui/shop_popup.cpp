#include "game/ui/shop_popup.h"

namespace game {

void ShopPopup::DestroyPopup() {
    Destroy(gameObject());
}

}  // namespace game
