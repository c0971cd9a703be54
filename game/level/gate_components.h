#pragma once

namespace game {

// Makes the gates that dress and sell cakes known to content, with their designer-set fields.
// The stack's enums (ingredients, directions) come with the stack's registration. Safe to call
// more than once.
void RegisterGateComponents();

}  // namespace game
