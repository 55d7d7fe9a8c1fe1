// First commit: the bodies below are completed in the following commits.
#include "play/player_controller.h"

MURK_REGISTER(PlayerController)

void PlayerController::SetRun() {}
void PlayerController::SetCrouch() {}
void PlayerController::SetFlashlight() {}
void PlayerController::adsHeal() {}
void PlayerController::CallRadar() {}
void PlayerController::CallAdsReward() {}
void PlayerController::AdsHealCallback() {}
void PlayerController::AdsRadar() {}
void PlayerController::AdsFlashlight() {}
void PlayerController::RewardFinal() {}
void PlayerController::Damage(int) {}
void PlayerController::SmilerDeath() {}
void PlayerController::RunLifeDeath() {}
void PlayerController::Death() {}
void PlayerController::RewardPlayerPanel() {}
void PlayerController::DoubleReward(int, int) {}
void PlayerController::ScaryNoise() {}
void PlayerController::DropItem() {}
void PlayerController::HandleButtonDrop() {}
void PlayerController::HideLevelScreen() {}
void PlayerController::ApplyStats() {}
float PlayerController::CheckDistance() { return 3; }
void PlayerController::ClampXAxis(float) {}
void PlayerController::ClampYAxis(float) {}
void PlayerController::SetGroundType(GroundType) {}
engine::Task PlayerController::radarTimer() { co_return; }
engine::Task PlayerController::rewardTimer() { co_return; }
engine::Task PlayerController::SmilerJumpscare() { co_return; }
engine::Task PlayerController::RunLifeJumpscare() { co_return; }
void PlayerController::Awake() {}
void PlayerController::OnEnable() {}
void PlayerController::Start() {}
void PlayerController::Update() {}
void PlayerController::FixedUpdate() {}
void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit&) {}
