/*
 * Each enable reads both texts from the "Tutorial" section again, and a label whose reference is
 * missing is skipped without stopping the other.
 */
#include "localization/tutorial_localization.h"

#include "engine/scene/reflection_codecs.h"
#include "localization/localization_controller.h"

MURK_REGISTER(TutorialLocalization)

void TutorialLocalization::OnEnable() {
  if (engine::Text* t = moveScreen.Require("moveScreen")) t->text = LocalizationController::Text("Tutorial", "TutorialScreen");
  if (engine::Text* t = walkText.Require("walkText")) t->text = LocalizationController::Text("Tutorial", "TutorialWalk");
}
