#pragma once
// The tween kinds that drive toolkit alpha: WIDGET_ALPHA (a widget's and/or a panel's alpha) and
// SPRITE_ALPHA (the alpha of a sprite's tint, keeping its colour); and the writer of clip animators' alpha keys.
namespace engine {
struct TweenDescr;
}

namespace engine::ui {

// Registers both appliers and the clip alpha writer with the tween facility; repeated calls change nothing. It also
// runs by itself when the program starts.
void RegisterTweenAppliers();

// The appliers themselves: the initialisers read the start alpha, the updates write the eased one.
void InitWidgetAlpha(TweenDescr& d);
void UpdateWidgetAlpha(TweenDescr& d, float eased);
void InitSpriteAlpha(TweenDescr& d);
void UpdateSpriteAlpha(TweenDescr& d, float eased);

}  // namespace engine::ui
