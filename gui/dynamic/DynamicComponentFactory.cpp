/*
 * Chooses the record type for a component by testing its kind in a fixed order, the first match
 * winning. A null component fails every cast and the guarded name check, so it yields null.
 */
#include "DynamicComponentFactory.h"

#include "DynamicGUIItemComponents.h"
#include "platform/engine/physics/Collider.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UITexture.h"

std::shared_ptr<DynamicGUIItemComponent> DynamicComponentFactory::Create(engine::Component* component) {
    if (dynamic_cast<engine::ui::UITexture*>(component)) return std::make_shared<DynamicUISimpleTexture>();
    if (dynamic_cast<engine::ui::UILabel*>(component)) return std::make_shared<DynamicUILabel>();
    if (dynamic_cast<engine::BoxCollider*>(component)) return std::make_shared<DynamicBoxCollider>();
    // Button animations are recognised by their type name, not by a cast.
    if (component && component->TypeName() == DynamicButtonAnimation::kComponentName)
        return std::make_shared<DynamicButtonAnimation>();
    return nullptr;
}
