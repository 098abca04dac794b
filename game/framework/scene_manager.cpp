#include "game/framework/scene_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/group_fade.h"
#include "game/framework/toast_layout.h"

namespace Vesk {
namespace {
Engine::Label* FirstLabelIn(Engine::GameObject& o) {
  if (auto* label = o.GetComponent<Engine::Label>()) return label;
  for (Engine::GameObject* child : o.Children())
    if (Engine::Label* label = FirstLabelIn(*child)) return label;
  return nullptr;
}

std::function<bool()>& OverlayBack() {
  static std::function<bool()> overlayBack;
  return overlayBack;
}

// A popup that is closing still covers the screen until its hide transition
// ends: it keeps taking the taps there, but none of its controls answers them.
void SetAnswering(Controller& popup, bool answering) {
  Engine::GameObject* root = popup.gameObject();
  auto* group = root->GetComponent<Engine::CanvasGroup>();
  if (!group) {
    if (answering) return;
    group = root->AddComponent<Engine::CanvasGroup>();
  }
  group->Interactable = answering;
}
}  // namespace

void SceneManager::SetOverlayBack(std::function<bool()> overlayBack) { OverlayBack() = std::move(overlayBack); }

void SceneManager::Update() {
  if (world().GetInput().GetKeyDown(Engine::Key::Escape)) Back();
  // A screen that loads under a showing toast may have buttons where it is.
  if (Engine::CanvasGroup* toast = _toast.Get(); toast && toast->gameObject()->ActiveSelf()) placeToast(*toast);
}

void SceneManager::placeToast(Engine::CanvasGroup& toast) {
  auto* place = toast.gameObject()->GetComponent<Engine::UIRect>();
  if (!place) return;
  if (!_toastRestY) _toastRestY = place->AnchoredPosition.y;
  PlaceToastClearOfButtons(*place, *_toastRestY, world());
}

void SceneManager::Back() {
  if (const auto& overlay = OverlayBack(); overlay && overlay()) return;
  if (!_currentPopups.empty()) {
    if (Controller* popup = FindPopup(_currentPopups.back())) popup->OnBack();
    return;
  }
  if (Controller* scene = _currentScene.Get()) scene->OnBack();
}

void SceneManager::SetSceneData(std::vector<Engine::Ref<Controller>> popupTemplates, Engine::GameObject* root,
                                Engine::CanvasGroup* toast) {
  _popupTemplates = std::move(popupTemplates);
  _root = root;
  _toast = toast;
}

void SceneManager::Awake() {
  Engine::Ref<SceneManager> self(this);
  world().SceneLoaded.Add([self](const std::string& scene) {
    if (SceneManager* manager = self.Get()) manager->sceneLoaded(scene);
  });
  world().DontDestroyOnLoad(gameObject());
  if (Engine::CanvasGroup* toast = _toast.Get()) toast->gameObject()->SetActive(false);
}

std::string SceneManager::Current() const {
  if (!_currentPopups.empty()) return _currentPopups.back();
  if (Controller* scene = _currentScene.Get()) return scene->SceneName();
  return "Empty";
}

Controller* SceneManager::FindPopup(const std::string& name) const {
  auto it = _popups.find(name);
  return it == _popups.end() ? nullptr : it->second.instance.Get();
}

Controller* SceneManager::loadScene(const std::string& name, bool& templateFound) {
  templateFound = true;
  auto it = _popups.find(name);
  if (it != _popups.end() && it->second.instance) {
    Engine::Log::Info("load popup " + name);
    return it->second.instance.Get();
  }
  Engine::Log::Info("new popup " + name);
  auto found = std::find_if(_popupTemplates.begin(), _popupTemplates.end(),
                            [&](const Engine::Ref<Controller>& t) { return t && t->gameObject()->Name() == name; });
  if (found == _popupTemplates.end()) {
    templateFound = false;
    Engine::Log::Error("There is no popup template named '" + name + "'.");
    return nullptr;
  }
  Engine::GameObject* copy = world().Instantiate((*found)->gameObject(), _root.Get(), false);
  Controller* popup = copy ? copy->GetComponent<Controller>() : nullptr;
  if (!popup) {
    // Nothing to keep: the next opening tries again instead of piling up copies.
    if (copy) world().Destroy(copy);
    return nullptr;
  }
  _popups[name].instance = popup;
  return popup;
}

void SceneManager::Popup(const std::string& name, bool doAnimation, DataPtr data) {
  bool templateFound = true;
  Controller* popup = loadScene(name, templateFound);
  if (!templateFound) return;
  if (!popup) {
    Engine::Log::Error("cannot load new popup!");
    return;
  }
  PopupEntry& entry = _popups[name];
  // Opened again before its last hide transition ended: that closing ends
  // now, or it would deactivate the popup just opened.
  while (!entry.pendingHides.empty()) {
    PendingHide pending = std::move(entry.pendingHides.front());
    entry.pendingHides.erase(entry.pendingHides.begin());
    finishClose(entry, pending.callback);
  }
  _currentPopups.push_back(name);
  // On top of the stack is on top of the screen: a popup made before the one
  // below it would otherwise be drawn under it, and its taps reach that one.
  popup->gameObject()->SetAsLastSibling();
  SetAnswering(*popup, true);
  popup->gameObject()->SetActive(true);
  const uint64_t opening = ++_clock;
  popup->OnActived(data);
  SceneAnimation* animation = popup->SceneAnimation.Get();
  if (!doAnimation || !animation) {
    popup->OnShown(data);
    return;
  }
  Engine::Ref<SceneManager> self(this);
  animation->Show([self, name, opening, data] {
    SceneManager* manager = self.Get();
    if (!manager) return;
    PopupEntry& shown = manager->_popups[name];
    // Closed at once (a screen change) while it was still coming in.
    if (shown.lastFinished > opening) return;
    if (Controller* instance = shown.instance.Get()) instance->OnShown(data);
  });
}

void SceneManager::Close(bool doAnimation, Action callback) {
  if (_currentPopups.empty()) return;
  std::string name = _currentPopups.back();
  _currentPopups.pop_back();
  PopupEntry& entry = _popups[name];
  Controller* popup = entry.instance.Get();
  if (!popup) return;
  SceneAnimation* animation = popup->SceneAnimation.Get();
  if (!doAnimation || !animation) {
    finishClose(entry, callback);
    return;
  }
  SetAnswering(*popup, false);
  const uint64_t token = ++_clock;
  entry.pendingHides.push_back({token, std::move(callback)});
  Engine::Ref<SceneManager> self(this);
  animation->Hide([self, name, token] {
    if (SceneManager* manager = self.Get()) manager->hideDone(name, token);
  });
}

void SceneManager::hideDone(const std::string& name, uint64_t token) {
  PopupEntry& entry = _popups[name];
  auto it = std::find_if(entry.pendingHides.begin(), entry.pendingHides.end(),
                         [token](const PendingHide& p) { return p.token == token; });
  if (it == entry.pendingHides.end()) return;  // already ended by a reopening or a screen change
  Action callback = std::move(it->callback);
  entry.pendingHides.erase(it);
  finishClose(entry, callback);
}

void SceneManager::finishClose(PopupEntry& entry, const Action& callback) {
  entry.lastFinished = ++_clock;
  if (Controller* popup = entry.instance.Get()) {
    popup->OnHidden();
    popup->gameObject()->SetActive(false);
    popup->OnDeactived();
  }
  if (callback) callback();
}

void SceneManager::forceCloseAllPopups() {
  while (!_currentPopups.empty()) Close(false, nullptr);
}

void SceneManager::finishPendingHides() {
  // Latest closing first, as they would have stacked.
  std::vector<std::pair<uint64_t, std::string>> pending;
  for (auto& [name, entry] : _popups)
    for (const PendingHide& p : entry.pendingHides) pending.emplace_back(p.token, name);
  std::sort(pending.rbegin(), pending.rend());
  for (auto& [token, name] : pending) hideDone(name, token);
}

void SceneManager::Scene(const std::string& name) {
  // Popups still fading out go too, so no closing of the old screen's runs
  // after the new one has loaded.
  finishPendingHides();
  forceCloseAllPopups();
  if (Controller* scene = _currentScene.Get()) {
    scene->OnHidden();
    scene->OnDeactived();
  }
  _currentScene = nullptr;
  world().LoadScene(name);
}

void SceneManager::sceneLoaded(const std::string& /*scene*/) {
  for (Engine::GameObject* root : world().GetRootGameObjects()) {
    Controller* controller = root->GetComponent<Controller>();
    if (!controller) continue;
    _currentScene = controller;
    controller->OnActived(nullptr);
    controller->OnShown(nullptr);
    return;
  }
}

void SceneManager::Toast(const std::string& text) {
  Engine::CanvasGroup* toast = _toast.Get();
  if (!toast || toast->gameObject()->ActiveSelf()) return;
  KillGroupTweens(toast);
  toast->Alpha = 0;
  if (Engine::Label* label = FirstLabelIn(*toast->gameObject())) label->Text = ToastLines(text);
  toast->gameObject()->SetActive(true);
  placeToast(*toast);

  Engine::Ref<Engine::CanvasGroup> ref(toast);
  auto sequence = world().Tweens().CreateSequence();
  sequence->Append(FadeGroup(toast, 1, kToastFadeTime))
      ->AppendInterval(kToastHoldTime)
      ->Append(FadeGroup(toast, 0, kToastFadeTime));
  sequence->SetTarget(GroupTweenKey(toast), [ref] { return static_cast<bool>(ref); });
  // Real time, like every other interface animation: a toast shown while the
  // game's clock stands still must still go away.
  sequence->SetUpdate(true);
  sequence->OnComplete([ref] {
    if (Engine::CanvasGroup* group = ref.Get()) group->gameObject()->SetActive(false);
  });
}

}  // namespace Vesk
