#include "app/autoplay/AutoplayLevel.h"

#include <cmath>
#include <limits>

#include "actors/VehicleEnterExit.h"
#include "checkpoints/CheckPointSystem.h"
#include "checkpoints/Transponder.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "minigames/Lvl6scr.h"
#include "minigames/Lvl7scr.h"
#include "minigames/OnclickBoutton.h"
#include "minigames/PopMenuForKitchien.h"
#include "minigames/PopMenuForShopping.h"
#include "minigames/PopMenuFroKitcheinMilk.h"
#include "minigames/Quiz.h"
#include "platform/core/SceneObject.h"
#include "platform/kits/QuizKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UILayer.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr double kSettle = 0.2;      // seconds after a click before the next look at the screen
constexpr double kReaction = 0.4;    // seconds from a dance button lighting up to its press
constexpr float kIntoCheckpoint = 0.25f;
constexpr float kCarClear = 1;       // how far from the car's side the player stands to face it
constexpr float kDriveInto = 1.5f;   // how close to a checkpoint's middle the car stops
constexpr float kStayInside = 0.5f;  // short of a checkpoint's far side, where a car driven into it may stop
constexpr float kStepOut = 0.8f;     // beyond a checkpoint's side, to be out of it
constexpr float kZoneMargin = 0.6f;  // kept from a zone that fails the level

bool shown(const Ref<SceneObject>& o) { return o && isShown(*o); }

float colourDistance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Where a checkpoint's or a zone's volume is, across the ground: its trigger box's middle.
Vec3 middleOf(const Component& zone) {
    const SceneObject& o = zone.gameObject();
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    Vec3 at = box ? box->worldCenter() : o.position();
    at.y = o.position().y;
    return at;
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// How far a checkpoint's volume reaches from its middle the way `heading` points, across the ground.
float reachAlong(const Component& zone, Vec3 heading) {
    const SceneObject& o = zone.gameObject();
    const BoxCollider* box = o.GetComponent<BoxCollider>();
    if (!box) return 0;
    const Vec3 h = flat(heading).normalized();
    const Vec3 size = box->size;
    return std::abs(dot(h, o.rotation() * Vec3{1, 0, 0})) * size.x * 0.5f + std::abs(dot(h, o.forward())) * size.z * 0.5f;
}

// Where to walk when no checkpoint is active: a link that takes the player elsewhere (a
// transponder), else a zone that wins the level by walking in.
const Component* placeToGo(const AutoplayScreen& screen) {
    if (const Transponder* link = screen.first<Transponder>()) return link;
    for (const Lvl6scr* zone : screen.all<Lvl6scr>())
        if (zone->go) return zone;
    return nullptr;
}

// The zones that fail it, kept well out of: the path keeps the player's width off an obstacle,
// and a corner may be cut a little.
std::vector<WalkObstacle> failZones(const AutoplayScreen& screen) {
    std::vector<WalkObstacle> zones;
    for (const Lvl6scr* zone : screen.all<Lvl6scr>())
        if (const BoxCollider* box = zone->gameObject().GetComponent<BoxCollider>(); box && !zone->go)
            zones.push_back({box->worldCenter(), zone->gameObject().rotation(), Vec3(box->size) + Vec3{kZoneMargin, 0, kZoneMargin} * 2});
    return zones;
}
}  // namespace

void AutoplayLevel::reset() {
    walker_.reset();
    driver_.reset();
    waiting_.clear();
    objective_.clear();
    settledAt_ = 0;
    litSince_ = -1;
    lit_ = nullptr;
    question_.clear();
    questionSince_ = -1;
    carApproached_ = false;
    checkpoint_ = nullptr;
    steppingOut_ = false;
}

bool AutoplayLevel::press(const AutoplayScreen& screen, AutoplayHands& hands, const Button* b, double now) {
    std::optional<Vec2> at = screen.clickPoint(b);
    if (!at) return false;
    hands.hold({});
    hands.click(*at);
    settledAt_ = now + kSettle;
    return true;
}

bool AutoplayLevel::pressBy(const AutoplayScreen& screen, AutoplayHands& hands, const Button* b, Action a, double now) {
    if (!hands.onPad()) return press(screen, hands, b, now);
    if (!screen.clickPoint(b)) return false;
    hands.hold({});
    hands.tapAction(a);
    settledAt_ = now + kSettle;
    return true;
}

AutoplayLevel::End AutoplayLevel::play(const AutoplayScreen& screen, AutoplayHands& hands, double now) {
    const HUD_PopupManager* hud = screen.first<HUD_PopupManager>();
    if (!hud) {
        waiting_ = "the HUD";
        return End::Playing;
    }
    if (const SceneObject* lmObject = screen.tagged("LevelManager"))
        if (const LevelManager* lm = lmObject->GetComponent<LevelManager>()) objective_ = lm->ObjectiveName;
    if (shown(hud->LevelFailPopup)) {
        hands.letGo();
        return End::Failed;
    }
    if (shown(hud->LevelUpPopup)) {
        hands.letGo();
        return End::Won;
    }
    if (now < settledAt_) return End::Playing;
    if (shown(hud->PausePopup) && press(screen, hands, screen.buttonFor("GameManager", "OnResume"), now)) return End::Playing;
    if (press(screen, hands, hud->CutSceneSkip.get(), now)) return End::Playing;
    if (press(screen, hands, hud->StartOKButton.get(), now)) return End::Playing;
    if (answerQuiz(screen, hands, now) || answerQuizKit(screen, hands, now) || dance(screen, hands, now) ||
        takeMenuItem(screen, hands, now))
        return End::Playing;
    if (press(screen, hands, hud->ActionButton.get(), now)) return End::Playing;
    move(screen, hands, *hud, now);
    return End::Playing;
}

// The shape on the board names the shape to press (the button with the same picture) and then
// its colour (the paint nearest the shape's colour); a message panel's button goes on.
bool AutoplayLevel::answerQuiz(const AutoplayScreen& screen, AutoplayHands& hands, double now) {
    for (const Quiz* quiz : screen.all<Quiz>()) {
        if (!shown(quiz->QuizPanel)) continue;
        for (const Ref<SceneObject>& panel : {quiz->MessagePanelRight, quiz->MessagePanel})
            if (shown(panel)) {
                std::vector<Button*> go = screen.clickableIn(*panel);
                if (!go.empty() && press(screen, hands, go.front(), now)) return true;
                waiting_ = "the quiz's message to close";
                return true;
            }
        const Image* board = nullptr;
        for (const Ref<SceneObject>& shape :
             {quiz->CircleBtn, quiz->HexagonBtn, quiz->PentagonBtn, quiz->RectangleBtn, quiz->TriangleBtn, quiz->SaqureBtn})
            if (shown(shape)) board = screen.pictureOf(*shape);
        if (!board) {
            waiting_ = "a shape on the quiz board";
            return true;
        }
        const Button* best = nullptr;
        if (shown(quiz->ShapePanel)) {
            for (Button* b : screen.clickableIn(*quiz->ShapePanel))
                if (const Image* picture = screen.pictureOf(b->gameObject()); picture && picture->sprite == board->sprite) best = b;
        } else if (shown(quiz->ColorPanel)) {
            float nearest = std::numeric_limits<float>::max();
            for (Button* b : screen.clickableIn(*quiz->ColorPanel))
                if (const Image* picture = screen.pictureOf(b->gameObject()))
                    if (const float d = colourDistance(picture->color, board->color); d < nearest) {
                        nearest = d;
                        best = b;
                    }
        }
        if (press(screen, hands, best, now)) return true;
        waiting_ = "an answer to press on the quiz";
        return true;
    }
    return false;
}

// The question shown is looked up in the kit's question bank; the answer button labelled with
// its right answer is pressed once the question has been read.
bool AutoplayLevel::answerQuizKit(const AutoplayScreen& screen, AutoplayHands& hands, double now) {
    for (const QuizKit* kit : screen.all<QuizKit>()) {
        if (!shown(kit->questionPanel) || !kit->questionText || !isShown(*kit->questionText)) continue;
        const std::string& asked = kit->questionText->text;
        if (asked != question_) {
            question_ = asked;
            questionSince_ = now;
        }
        waiting_ = "the quiz kit's next question";
        const QuizQuestion* known = nullptr;
        for (const QuizQuestion& q : kit->questions)
            if (q.question == asked) known = &q;
        if (!known || known->right < 0 || static_cast<size_t>(known->right) >= known->answers.size()) {
            waiting_ = "an answer to the quiz kit's question \"" + asked + "\"";
            return true;
        }
        if (now - questionSince_ < kReaction) return true;
        const std::string& right = known->answers[static_cast<size_t>(known->right)];
        for (size_t i = 0; i < kit->answerButtons.size() && i < kit->answerLabels.size(); ++i)
            if (kit->answerLabels[i] && kit->answerLabels[i]->text == right && press(screen, hands, kit->answerButtons[i].get(), now))
                return true;
        return true;
    }
    return false;
}

// The lit button is the one drawn brighter than the others; it is pressed a moment after it
// lights up, once a cue.
bool AutoplayLevel::dance(const AutoplayScreen& screen, AutoplayHands& hands, double now) {
    for (const Lvl7scr* game : screen.all<Lvl7scr>()) {
        const Button* brightest = nullptr;
        float most = 0, least = 1;
        bool anyShown = false;
        for (const Ref<Button>& b : game->buttons) {
            const Image* look = b ? b->image().get() : nullptr;
            if (!look || !screen.clickable(b.get())) continue;
            anyShown = true;
            least = std::min(least, look->color.a);
            if (look->color.a > most) {
                most = look->color.a;
                brightest = b.get();
            }
        }
        if (!anyShown) continue;
        waiting_ = "a dance button to light up";
        if (!brightest || most - least < 0.1f) {
            lit_ = nullptr;
            return true;
        }
        if (brightest != lit_) {
            lit_ = brightest;
            litSince_ = now;
        }
        if (now - litSince_ >= kReaction && press(screen, hands, brightest, now)) lit_ = nullptr;
        return true;
    }
    return false;
}

// A menu popup offers its items one press at a time: the first item that can be pressed, in
// the order the card shows them (the toy shop's toys, then its checkout).
bool AutoplayLevel::takeMenuItem(const AutoplayScreen& screen, AutoplayHands& hands, double now) {
    std::vector<const Component*> menus;
    for (auto* m : screen.all<PopMenuForKitchien>()) menus.push_back(m);
    for (auto* m : screen.all<PopMenuFroKitcheinMilk>()) menus.push_back(m);
    for (auto* m : screen.all<PopMenuForShopping>()) menus.push_back(m);
    for (auto* m : screen.all<OnclickBoutton>()) menus.push_back(m);
    for (const Component* m : menus) {
        if (!isShown(m->gameObject())) continue;
        std::vector<Button*> items = screen.clickableIn(m->gameObject());
        if (!items.empty() && press(screen, hands, items.front(), now)) return true;
        waiting_ = "an item to take in " + m->gameObject().name();
        return true;
    }
    return false;
}

void AutoplayLevel::move(const AutoplayScreen& screen, AutoplayHands& hands, const HUD_PopupManager& hud, double now) {
    const SceneObject* carObject = screen.tagged("PlayerVehicle");
    const VehicleEnterExit* car = carObject ? carObject->GetComponent<VehicleEnterExit>() : nullptr;
    const SceneObject* cpObject = screen.tagged("CP");
    const CheckPointSystem* cp = cpObject ? cpObject->GetComponent<CheckPointSystem>() : nullptr;
    const Component* finish = cp ? nullptr : placeToGo(screen);
    if (car && car->isPlayerIn) {
        ride(screen, hands, hud, *car, cp, finish, now);
        return;
    }
    driver_.reset();
    SceneObject* player = screen.tagged("Player");
    if (!player) {
        waiting_ = "the player";
        hands.letGo();
        return;
    }
    const bool wantsCar = car && (objective_ == car->sitInObjectiveName || (cp && cp->trigger == Trigger::Vehicle));
    if (wantsCar) {
        getIn(screen, hands, hud, *player, *car, now);
        return;
    }
    carApproached_ = false;
    walker_.avoid(failZones(screen));
    if (cp) {
        walkInto(screen, hands, *player, *cp, now);
    } else if (finish) {
        if (walker_.walk(screen, hands, *player, middleOf(*finish), kIntoCheckpoint, now))
            waiting_ = finish->gameObject().path() + " to act";
        else
            waiting_ = walker_.trouble().empty() ? "the walk to " + finish->gameObject().path() : walker_.trouble();
    } else {
        waiting_ = "a checkpoint to go to";
        walker_.stop(hands);
    }
}

// Into the checkpoint's volume; one that fires on leaving is left again on the side the
// player came from.
void AutoplayLevel::walkInto(const AutoplayScreen& screen, AutoplayHands& hands, SceneObject& player, const CheckPointSystem& cp,
                             double now) {
    if (checkpoint_.get() != &cp.gameObject()) {
        checkpoint_ = &cp.gameObject();
        walkedFrom_ = player.position();
        steppingOut_ = false;
    }
    const Vec3 middle = middleOf(cp);
    Vec3 goal = middle;
    if (steppingOut_) {
        const BoxCollider* box = cp.gameObject().GetComponent<BoxCollider>();
        const Vec3 size = box ? Vec3(box->size) : Vec3{1, 1, 1};
        Vec3 away = flat(walkedFrom_ - middle).normalized();
        if (away == Vec3{}) away = flat(player.forward() * -1.0f).normalized();
        goal = middle + away * (std::max(size.x, size.z) * 0.5f + kStepOut);
    }
    if (walker_.walk(screen, hands, player, goal, kIntoCheckpoint, now)) {
        if (cp.triggerType == TriggerType::Exit && !steppingOut_) {
            steppingOut_ = true;
            waiting_ = "the step out of checkpoint " + cp.gameObject().path();
        } else {
            waiting_ = "checkpoint " + cp.gameObject().path() + " to act";
        }
    } else {
        waiting_ = walker_.trouble().empty() ? "the walk to " + cp.gameObject().path() : walker_.trouble();
    }
}

// The sit-in button shows while the player faces the car from close by: the player walks to
// the car's side towards her, then steps up to it (turning to face where she walks). That side
// is taken from where she stands, not where she faces, so it holds still while she walks.
void AutoplayLevel::getIn(const AutoplayScreen& screen, AutoplayHands& hands, const HUD_PopupManager& hud, SceneObject& player,
                          const VehicleEnterExit& car, double now) {
    if (pressBy(screen, hands, hud.SitInCar.get(), Action::EnterExit, now)) return;
    const SceneObject& body = car.gameObject();
    const BoxCollider* box = body.GetComponent<BoxCollider>();
    const Vec3 centre = box ? box->worldCenter() : body.position();
    Vec3 facing = flat(centre - player.position()).normalized();
    if (facing == Vec3{}) facing = flat(player.forward()).normalized();
    const Vec3 size = box ? Vec3(box->size) : Vec3{2, 1, 4};
    const Vec3 side = flat(body.rotation() * Vec3{1, 0, 0}).normalized(), ahead = flat(body.forward()).normalized();
    const float reach = std::abs(dot(facing, side)) * size.x * 0.5f + std::abs(dot(facing, ahead)) * size.z * 0.5f;
    const Vec3 stand = Vec3{centre.x, player.position().y, centre.z} - facing * (reach + kCarClear);
    if (!carApproached_) {
        carApproached_ = walker_.walk(screen, hands, player, stand, kIntoCheckpoint, now);
        waiting_ = walker_.trouble().empty() ? "the walk to the car" : walker_.trouble();
        return;
    }
    // Step up to the car, facing it, until the button shows.
    waiting_ = "the sit-in button";
    if (walker_.walk(screen, hands, player, centre, reach + 0.3f, now)) carApproached_ = false;
}

void AutoplayLevel::ride(const AutoplayScreen& screen, AutoplayHands& hands, const HUD_PopupManager& hud,
                         const VehicleEnterExit& car, const CheckPointSystem* cp, const Component* finish, double now) {
    walker_.stop(hands);
    carApproached_ = false;
    const CarController* controller = car.gameObject().GetComponent<CarController>();
    if (!controller || !hud.VehicleCanvas || !isShown(*hud.VehicleCanvas)) {
        waiting_ = "the vehicle controls";
        hands.hold({});
        return;
    }
    // A finish zone is walked into: driven up to, then on foot.
    const bool atFinish = finish && flat(car.gameObject().position() - middleOf(*finish)).length() <= kDriveInto;
    const bool wantsOut = objective_ == car.GetOutObjectiveName || (cp && cp->trigger == Trigger::Player) || atFinish;
    if (wantsOut) {
        if (driver_.stop(hands, *controller) && !pressBy(screen, hands, hud.GetOutOfCar.get(), Action::EnterExit, now)) waiting_ = "the get-out button";
        return;
    }
    if (finish) {
        driver_.drive(screen, hands, *controller, middleOf(*finish), kDriveInto, 0, now);
        waiting_ = "the drive to " + finish->gameObject().path();
        return;
    }
    if (!cp) {
        driver_.stop(hands, *controller);
        waiting_ = "a checkpoint to drive to";
        return;
    }
    // One that fires by itself as the car enters is driven into at speed, as over a finish line,
    // yet slow enough to stop inside it.
    const bool firesOnEntering = cp->AutoAction && cp->triggerType == TriggerType::Enter;
    const float rollOn = firesOnEntering ? std::max(0.0f, reachAlong(*cp, car.gameObject().forward()) - kStayInside) : 0;
    if (driver_.drive(screen, hands, *controller, middleOf(*cp), kDriveInto, rollOn, now))
        waiting_ = "checkpoint " + cp->gameObject().path() + " to act";
    else
        waiting_ = "the drive to " + cp->gameObject().path();
}
