#include "game/game_components.h"

#include "engine/audio/audio_components.h"
#include "engine/reflect/component_registry.h"
#include "engine/render/render_components.h"
#include "game/audio/audio_manager.h"
#include "game/execution_order.h"
#include "game/level/gate_components.h"
#include "game/level/level_components.h"
#include "game/level/obstacle_components.h"
#include "game/runner/camera_components.h"
#include "game/runner/runner_auto_move.h"
#include "game/runner/swerve_input.h"
#include "game/runner/swerve_move.h"
#include "game/runner/swerve_rotate.h"
#include "game/score/score_components.h"
#include "game/shop/shop_components.h"
#include "game/stack/stack_components.h"
#include "game/state/end_level.h"
#include "game/state/game_manager.h"
#include "game/state/loader.h"
#include "game/state/player_prefs_manager.h"
#include "game/store/store_components.h"
#include "game/tools/destroy_on_trigger.h"
#include "game/tools/get_mesh_renderer.h"
#include "game/tools/icon_maker.h"
#include "game/ui/button_late_active.h"
#include "game/ui/end_level_panel.h"
#include "game/ui/pause_menu.h"
#include "game/ui/popup_text.h"
#include "game/ui/pulse.h"
#include "game/ui/shop_ui_components.h"
#include "game/ui/ui_manager.h"

namespace game {

using engine::ComponentRegistry;

void RegisterGameComponents() {
    ComponentRegistry::Register<PlayerPrefsManager>("PlayerPrefsManager").Order(PersistentOrder);
    ComponentRegistry::Register<Loader>("Loader")
        .Field("levelCount", &Loader::levelCount)
        .Field("firstSceneIndex", &Loader::firstSceneIndex)
        .Method("OpenGameScene", &Loader::OpenGameScene)
        .Method("OpenStoreScene", &Loader::OpenStoreScene)
        .Method("ReloadScene", &Loader::ReloadScene)
        .Method("LoadNextScene", &Loader::LoadNextScene)
        .Check(&Loader::CheckContent)
        .Order(PersistentOrder);
    ComponentRegistry::Register<AudioManager>("AudioManager")
        .Field("masterMixer", &AudioManager::masterMixer, engine::CheckMixerPath)
        .Field("musicMixer", &AudioManager::musicMixer)
        .Field("sfxMixer", &AudioManager::sfxMixer)
        .Field("musicAudioSource", &AudioManager::musicAudioSource)
        .Field("lowAudioSource", &AudioManager::lowAudioSource)
        .Field("midAudioSource", &AudioManager::midAudioSource)
        .Field("highAudioSource", &AudioManager::highAudioSource)
        .Field("mainMusic", &AudioManager::mainMusic, engine::CheckClipPath)
        .Field("collectCake", &AudioManager::collectCake, engine::CheckClipPath)
        .Field("gate", &AudioManager::gate, engine::CheckClipPath)
        .Field("cream", &AudioManager::cream, engine::CheckClipPath)
        .Field("slicerMachine", &AudioManager::slicerMachine, engine::CheckClipPath)
        .Field("scoreBoard", &AudioManager::scoreBoard, engine::CheckClipPath)
        .Field("destroyCake", &AudioManager::destroyCake, engine::CheckClipPath)
        .Field("fireworks", &AudioManager::fireworks, engine::CheckClipPath)
        .Field("sellGate", &AudioManager::sellGate, engine::CheckClipPath)
        .Field("reward", &AudioManager::reward, engine::CheckClipPath)
        .Field("newItemPopup", &AudioManager::newItemPopup, engine::CheckClipPath)
        .Field("denied", &AudioManager::denied, engine::CheckClipPath)
        .Method("VolumeDownMusic", &AudioManager::VolumeDownMusic)
        .Order(AudioOrder);
    ComponentRegistry::Register<UIManager>("UIManager")
        .Field("endLevelPopup", &UIManager::endLevelPopup)
        .Field("newShopItemPopup", &UIManager::newShopItemPopup)
        .Field("shopPopup", &UIManager::shopPopup)
        .Field("moneyPrefab", &UIManager::moneyPrefab)
        .Field("moneyText", &UIManager::moneyText)
        .Field("levelNumber", &UIManager::levelNumber)
        .Field("panels", &UIManager::panels)
        .Field("sfxOn", &UIManager::sfxOn, engine::CheckPicturePath)
        .Field("sfxOff", &UIManager::sfxOff, engine::CheckPicturePath)
        .Field("sfxButton", &UIManager::sfxButton)
        .Field("sfxOnMark", &UIManager::sfxOnMark)
        .Field("sfxOffMark", &UIManager::sfxOffMark)
        .Field("shopHint", &UIManager::shopHint)
        .Field("storeHint", &UIManager::storeHint)
        .Method("ShowEndLevelPopup", &UIManager::ShowEndLevelPopup)
        .Method("ShowNewShopItemPopup", &UIManager::ShowNewShopItemPopup)
        .Method("ShowShopPopup", &UIManager::ShowShopPopup)
        .Method("ShowStore", &UIManager::ShowStore)
        .Method("OnSFXButtonClicked", &UIManager::OnSFXButtonClicked)
        .Order(HudOrder);
    ComponentRegistry::Register<PauseMenu>("PauseMenu")
        .Field("panel", &PauseMenu::panel)
        .Method("Resume", &PauseMenu::Resume)
        .Method("Quit", &PauseMenu::Quit);
    ComponentRegistry::Register<EndLevelPanel>("EndLevelPanel")
        .Field("claimWithAdButton", &EndLevelPanel::claimWithAdButton)
        .Field("nextLevelButton", &EndLevelPanel::nextLevelButton)
        .Field("endScore", &EndLevelPanel::endScore)
        .Field("claimWithAdScore", &EndLevelPanel::claimWithAdScore)
        .Field("itemImage", &EndLevelPanel::itemImage)
        .Field("indicator", &EndLevelPanel::indicator)
        .Field("strokeImage", &EndLevelPanel::strokeImage)
        .Field("progressBox", &EndLevelPanel::progressBox)
        .Method("OnClaimWithAdButtonClicked", &EndLevelPanel::OnClaimWithAdButtonClicked)
        .Method("OnNextLevelButtonClicked", &EndLevelPanel::OnNextLevelButtonClicked);
    ComponentRegistry::Register<ButtonLateActive>("ButtonLateActive").Requires({"Image", "Button"});
    ComponentRegistry::Register<Pulse>("Pulse")
        .Field("scale", &Pulse::scale)
        .Field("duration", &Pulse::duration);
    ComponentRegistry::Register<GameManager>("GameManager")
        .Field("gameCanvas", &GameManager::gameCanvas)
        .Field("incomeTextTransform", &GameManager::incomeTextTransform)
        .Field("startGamePanel", &GameManager::startGamePanel)
        .Field("shopButton", &GameManager::shopButton)
        .Field("storeButton", &GameManager::storeButton)
        .Field("adTestSuiteButton", &GameManager::adTestSuiteButton)
        .Field("activeRandomObstacleLevelNumber", &GameManager::activeRandomObstacleLevelNumber)
        .Field("scoreBoardStarted", &GameManager::scoreBoardStarted)
        .Field("endLevel", &GameManager::endLevel)
        .Field("stopMainContainer", &GameManager::stopMainContainer)
        .Field("stopCamera", &GameManager::stopCamera)
        .Field("startGame", &GameManager::startGame)
        .Field("showingHighScore", &GameManager::showingHighScore)
        .Field("selledPizzaValue", &GameManager::selledPizzaValue)
        .Field("TotalIncome", &GameManager::TotalIncome)
        .Method("OnStartGamePanelClicked", &GameManager::OnStartGamePanelClicked)
        .Method("OnAdmobTestSuiteButtonClicked", &GameManager::OnAdmobTestSuiteButtonClicked)
        .Method("StartScoreBoard", &GameManager::StartScoreBoard)
        .Order(ManagerOrder);
    ComponentRegistry::Register<EndLevel>("EndLevel");
    // No fields: mode, hold and fade are set by code, the template gives only the text.
    ComponentRegistry::Register<PopupText>("PopupText");
    ComponentRegistry::Register<RunnerAutoMove>("RunnerAutoMove")
        .Field("speed", &RunnerAutoMove::speed)
        .Field("postLevelSpeed", &RunnerAutoMove::postLevelSpeed);
    ComponentRegistry::Register<SwerveInput>("SwerveInput")
        .Field("keyDragSpeed", &SwerveInput::keyDragSpeed);
    ComponentRegistry::Register<SwerveMove>("SwerveMove")
        .Field("maxRage", &SwerveMove::maxRage)
        .Field("swerveSpeed", &SwerveMove::swerveSpeed);
    ComponentRegistry::Register<SwerveRotate>("SwerveRotate")
        .Field("maxRage", &SwerveRotate::maxRage)
        .Field("minRange", &SwerveRotate::minRange)
        .Field("swerveSpeed", &SwerveRotate::swerveSpeed)
        .Field("reverseMove", &SwerveRotate::reverseMove);
    ComponentRegistry::Register<DestroyOnTrigger>("DestroyOnTrigger");
    ComponentRegistry::Register<IconMaker>("IconMaker")
        .Field("create", &IconMaker::create)
        .Field("bakeCamera", &IconMaker::bakeCamera)
        .Field("spriteName", &IconMaker::spriteName)
        .Field("folderName", &IconMaker::folderName)
        .Field("parent", &IconMaker::parent);
    ComponentRegistry::Register<GetMeshRenderer>("GetMeshRenderer")
        .Field("meshRenderer", &GetMeshRenderer::meshRenderer);
    RegisterStackComponents();
    RegisterGateComponents();
    RegisterObstacleComponents();
    RegisterLevelComponents();
    RegisterCameraComponents();
    RegisterScoreComponents();
    RegisterShopComponents(PersistentOrder);
    RegisterShopUiComponents();
    RegisterStoreComponents();
}

}  // namespace game
