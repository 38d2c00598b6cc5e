/*
 * Inspects a level's object tree without playing it and gathers what would stop a player from
 * winning. One Checker makes a single pass: the manager's references, objective names against
 * their reporters, the order of checkpoint chains, trigger colliders, and last whether places can
 * be walked to from the start. The passes share objectives_, which the objectives pass fills and
 * the chain pass reads, and out_, where findings collect. The walking pass switches doors off in
 * the scene itself, so it has to follow the passes that read the level as it was loaded.
 */
#include "app/check/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "actors/NM_MoveToDes.h"
#include "actors/NM_Patrol.h"
#include "actors/RoadRescue.h"
#include "actors/VehicleEnterExit.h"
#include "app/autoplay/AutoplayWalker.h"
#include "checkpoints/CheckPointSystem.h"
#include "checkpoints/GarageDoorController.h"
#include "checkpoints/MainDoor.h"
#include "checkpoints/ObjectiveComplete.h"
#include "checkpoints/SimpleCheckpoint.h"
#include "checkpoints/Transponder.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavPathfinder.h"
#include "level/HUD_PopupManager.h"
#include "minigames/Lvl4scr.h"
#include "minigames/Lvl6scr.h"
#include "minigames/Lvl7scr.h"
#include "minigames/MultipleChoiceQuiz.h"
#include "minigames/Quiz.h"
#include "level/LevelManager.h"
#include "level/ObjectiveManager.h"
#include "platform/physics/Collider.h"
#include "platform/run/Run.h"
#include "platform/ui/Button.h"

namespace {
// Used for the start as well as for the places, so both are snapped to the mesh with the same
// tolerance.
constexpr float kOnMesh = 2.5f;     // metres across or up and down a place may be from the mesh
constexpr float kReached = 1.5f;    // a path that ends this near the place reaches it

// Visits an object before its children, and inactive ones too, since later chain links start
// switched off and must still be checked.
void eachObject(SceneObject& o, const std::function<void(SceneObject&)>& f) {
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) eachObject(*o.child(i), f);
}

bool isLink(const SceneObject& o) {
    return o.GetComponent<CheckPointSystem>() || o.GetComponent<ObjectiveComplete>() || o.GetComponent<SimpleCheckpoint>() ||
           o.GetComponent<Transponder>();
}

// Whether a checkpoint of this kind reports its ObjectiveName (a function call hands over to a
// mini-game, which reports through the checkpoints after it).
bool reportsObjective(const CheckPointSystem& cp) {
    return cp.checkPointType == CheckPoint::ObjectiveTask && cp.objectiveTaskType != ObjectiveTaskType::CallAFunction;
}

// Height is left out: points at (0, 0, 0) and (3, 9, 4) are 5 apart.
float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class Checker {
public:
    // Keeps references to the game and the root, so both must outlive the checker.
    Checker(Game& game, SceneObject& root, std::string file) : game_(game), root_(root), file_(std::move(file)) {}

    Findings run() {
        const LevelManager* lm = root_.GetComponent<LevelManager>();
        if (!lm) {
            error(root_, "", "a level root needs a LevelManager");
            // Everything below reads the manager, so without one this is the only finding. Moving
            // out_ leaves the checker spent: it serves one run.
            return std::move(out_);
        }
        needs(*lm);
        objectives(*lm);
        chains();
        triggers();
        places(*lm);
        return std::move(out_);
    }

private:
    void error(const SceneObject& o, const std::string& field, const std::string& message) {
        out_.push_back({true, file_, o.path(), field, message});
    }

    void needs(const LevelManager& lm) {
        if (!lm.Player) error(root_, "LevelManager.Player", "the level has no player");
        else if (lm.Player->tag() != "Player") error(*lm.Player, "tag", "the player must be tagged Player: checkpoints for the player fire on that tag");
        if (!lm.PlayerInitialPosition) error(root_, "LevelManager.PlayerInitialPosition", "the level has no start");
        // The HUD's parts are looked at only once the HUD itself is known to be there, which also
        // keeps a missing HUD to one finding.
        if (!lm.hudPopupManager) error(root_, "LevelManager.hudPopupManager", "the level has no HUD");
        else if (!lm.hudPopupManager->TimeText || !lm.hudPopupManager->ObjectiveList || !lm.hudPopupManager->ActionButton)
            error(root_, "LevelManager.hudPopupManager", "the HUD lacks its timer text, objective list or action button");
        if (!lm.objectiveManager) error(root_, "LevelManager.objectiveManager", "the level has no objective list");
        if (!lm.gameManager) error(root_, "LevelManager.gameManager", "the level has no game manager to hear its win");
    }

    void objectives(const LevelManager& lm) {
        // Without a list objectives_ stays empty, and chain() then finds no name in it and skips
        // its order test.
        if (!lm.objectiveManager) return;
        ObjectiveManager& om = *lm.objectiveManager;
        std::vector<std::string>& list = objectives_;
        for (int i = 0; i < om.getObjectivesCount(); ++i) list.push_back(om.getObjectiveName(i));
        // The names are compared both ways: a report must be listed, and a listed name must be
        // reported. Matching is exact, so a difference in case or spacing counts as another name.
        std::set<std::string> listed(list.begin(), list.end()), reported;
        // A mini-game's win stands for the last objective. With an empty list the inserted blank
        // does no harm, as the loop over the list below then has nothing to look up.
        if (finishedByMiniGame()) reported.insert(list.empty() ? "" : list.back());
        if (list.empty()) error(lm.objectiveManager->gameObject(), "ObjectiveManager.objectives", "the level has no objective: it can never be won");
        eachObject(root_, [&](SceneObject& o) {
            if (const CheckPointSystem* cp = o.GetComponent<CheckPointSystem>(); cp && reportsObjective(*cp)) {
                reported.insert(cp->ObjectiveName);
                if (!listed.count(cp->ObjectiveName))
                    error(o, "CheckPointSystem.ObjectiveName", "reports \"" + cp->ObjectiveName + "\", which the level's objective list does not have");
            }
            // A mini-game or a script that reports through a button.
            if (const Button* b = o.GetComponent<Button>())
                for (const OperationBinding& bind : b->onClick)
                    if (bind.op && bind.op->name == "TaskCompleted" && bind.argument.kind == Data::Kind::String) {
                        reported.insert(bind.argument.text);
                        if (!listed.count(bind.argument.text))
                            error(o, "Button.onClick", "reports \"" + bind.argument.text + "\", which the level's objective list does not have");
                    }
            // The car reports getting in and out in every level; only a level that lists them counts them.
            if (const VehicleEnterExit* car = o.GetComponent<VehicleEnterExit>()) {
                reported.insert(car->sitInObjectiveName);
                reported.insert(car->GetOutObjectiveName);
            }
        });
        // With a list of "A" and "B" and a report of "A" alone, the finding names objectives[1].
        // Two entries with the same name are both satisfied by one report.
        for (size_t i = 0; i < list.size(); ++i)
            if (!reported.count(list[i]))
                error(lm.objectiveManager->gameObject(), "ObjectiveManager.objectives[" + std::to_string(i) + "].ObjectiveName",
                      "no checkpoint, mini-game or script reports \"" + list[i] + "\"");
    }

    // A mini-game or level script that wins the level when it is done completes its last
    // objective: one in the level, or one a chain's last link hands over to by a function call.
    bool finishedByMiniGame() {
        bool finished = false;
        eachObject(root_, [&](SceneObject& o) {
            finished |= o.GetComponent<Quiz>() || o.GetComponent<MultipleChoiceQuiz>() || o.GetComponent<Lvl4scr>() ||
                        o.GetComponent<Lvl6scr>() || o.GetComponent<Lvl7scr>();
            const CheckPointSystem* cp = o.GetComponent<CheckPointSystem>();
            const SceneObject* parent = o.parent();
            // The function call counts only on its parent's last child; earlier in the chain the
            // links after it still have their own reports to make. A checkpoint without a parent
            // does not count.
            finished |= cp && cp->checkPointType == CheckPoint::ObjectiveTask && cp->objectiveTaskType == ObjectiveTaskType::CallAFunction &&
                        parent && parent->child(parent->childCount() - 1) == &o;
        });
        return finished;
    }

    // A chain is the ordered children of one parent: child 0 is on, each advance switches the
    // next on and removes the one before.
    void chains() {
        // A set, so that a parent with several links is checked as one chain, once.
        std::set<SceneObject*> parents;
        eachObject(root_, [&](SceneObject& o) {
            if (isLink(o) && o.parent()) parents.insert(o.parent());
        });
        // Gathered from the whole level before any chain is looked at, because a chain's first
        // link may be switched on by a checkpoint in another chain.
        std::set<const SceneObject*> switchedOn;
        eachObject(root_, [&](SceneObject& o) {
            if (const CheckPointSystem* cp = o.GetComponent<CheckPointSystem>())
                for (const SetActiveObjects& s : cp->Objects)
                    if (s.gameObject && s.state) switchedOn.insert(s.gameObject.get());
        });
        for (SceneObject* parent : parents) chain(*parent, switchedOn);
    }

    void chain(SceneObject& parent, const std::set<const SceneObject*>& switchedOn) {
        // The last link whose report is in the list, and that report's place there; lastIndex
        // means nothing while lastReport is null.
        const SceneObject* lastReport = nullptr;
        size_t lastIndex = 0;
        for (size_t i = 0; i < parent.childCount(); ++i) {
            SceneObject& link = *parent.child(i);
            if (!isLink(link)) {
                // A child that is no link matters only with something after it: checkpoint, lamp,
                // checkpoint is a gap, while checkpoint, checkpoint, lamp is not.
                if (i + 1 < parent.childCount())
                    error(link, "components", "a gap in the chain " + parent.path() + ": not a checkpoint, so the links after it are never reached");
                continue;
            }
            if (i == 0 && !link.activeSelf() && !switchedOn.count(&link))
                error(link, "active", "the chain's first link is off and no earlier link switches it on");
            if (i > 0 && link.activeSelf())
                error(link, "active", "on from the start: it fires before the links ahead of it in its chain");
            const CheckPointSystem* cp = link.GetComponent<CheckPointSystem>();
            // The other kinds of link have no objective, switch list or trigger that the tests
            // below could read, but their place and active state have been checked by now.
            if (!cp) continue;
            // A report counts only while its objective is due: one the list has before an
            // objective already reported up the chain never comes due, and the chain stops there.
            const auto listed = std::find(objectives_.begin(), objectives_.end(), cp->ObjectiveName);
            // A name missing from the list is skipped here, since objectives() has already said
            // so.
            if (reportsObjective(*cp) && listed != objectives_.end()) {
                const size_t index = static_cast<size_t>(listed - objectives_.begin());
                // With the list A, B, C and links reporting A, C, B, the indexes run 0, 2, 1, and
                // the third link fails as 1 <= 2. Reporting the same objective twice fails too.
                // The null test lets the first report have index 0.
                if (lastReport && index <= lastIndex)
                    error(link, "CheckPointSystem.ObjectiveName", "reports \"" + cp->ObjectiveName + "\" after " + lastReport->name() +
                                                                    " reported a later objective: it never comes due and the chain stops here");
                lastReport = &link;
                lastIndex = index;
            }
            for (const SetActiveObjects& s : cp->Objects)
                for (size_t j = 0; j <= i && s.gameObject && s.state; ++j)
                    if (parent.child(j) == s.gameObject.get())
                        error(link, "CheckPointSystem.Objects", "switches " + s.gameObject->name() + " on again: the chain loops back");
            const bool onFootOnly = cp->checkPointType == CheckPoint::ObjectiveTask &&
                                    (cp->objectiveTaskType == ObjectiveTaskType::PickORPlace || cp->objectiveTaskType == ObjectiveTaskType::OnlyAnimation);
            if (onFootOnly && cp->trigger == Trigger::Vehicle)
                error(link, "CheckPointSystem.trigger", "the car fires it, but the car cannot pick, place or act: the chain stops here");
        }
    }

    void triggers() {
        // These are looked for in the whole scene, not just under root_, so a player or car that
        // stands outside the level's tree still counts.
        bool playerBody = false, carBody = false;
        for (auto& r : game_.run().scene().all())
            eachObject(*r, [&](SceneObject& o) {
                for (auto& c : o.components())
                    if (auto* col = dynamic_cast<const Collider*>(c.get()); col && !col->isTrigger.get()) {
                        // The tag is read from the object that holds the solid collider: a tagged
                        // parent with its collider on an untagged child does not count.
                        playerBody |= o.tag() == "Player";
                        carBody |= o.tag() == "PlayerVehicle";
                    }
            });
        eachObject(root_, [&](SceneObject& o) {
            const CheckPointSystem* cp = o.GetComponent<CheckPointSystem>();
            if (!cp) return;
            bool trigger = false, solid = false;
            // Each collider sets one of the two flags. A solid collider beside a trigger is fine;
            // solid matters only for choosing the message when no trigger was found.
            for (auto& c : o.components())
                if (auto* col = dynamic_cast<const Collider*>(c.get())) (col->isTrigger.get() ? trigger : solid) = true;
            if (!trigger)
                error(o, solid ? "Collider.isTrigger" : "components",
                      solid ? "the checkpoint's collider is solid: it needs a trigger collider to fire" : "the checkpoint has no trigger collider: nothing fires it");
            const bool car = cp->trigger == Trigger::Vehicle;
            if (car ? !carBody : !playerBody)
                error(o, "CheckPointSystem.trigger", std::string("fired by the ") + (car ? "car" : "player") + ", but the level has no " +
                                                          (car ? "car tagged PlayerVehicle" : "player tagged Player") + " with a solid collider");
        });
    }

    // The doors open as the player or the car comes: the way through them counts as open.
    void openDoors() {
        for (auto& r : game_.run().scene().all())
            eachObject(*r, [&](SceneObject& o) {
                // The doors go off as whole objects, so that walkerGeometry() passes over their
                // boxes, and they stay off in the scene once the check is done.
                if (const GarageDoorController* g = o.GetComponent<GarageDoorController>(); g && g->GarageDoor) g->GarageDoor->SetActive(false);
                if (o.GetComponent<MainDoor>())
                    if (Animator* door = o.GetComponentInParent<Animator>()) door->gameObject().SetActive(false);
            });
    }

    // Each place on the walker's mesh between it and the start, as the autoplay walks there.
    void places(const LevelManager& lm) {
        if (!lm.Player) return;
        openDoors();
        const Vec3 start = lm.Player->position();
        auto place = [&](const SceneObject& o, const std::string& field, const std::string& what) {
            std::string why;
            const auto& roots = game_.run().scene().all();
            // Built anew for each place, because the geometry depends on the way from the start to
            // that place. The walker's sizes are used so that a gap too narrow for the autoplay is
            // too narrow here. Boxes of parked cars and zones to avoid, which the walker adds when
            // it plans, are not part of this mesh.
            const std::unique_ptr<NavPathfinder> mesh = NavPathfinder::build(
                walkerGeometry(roots, start, o.position()), AutoplayWalker::kWalkerRadius, AutoplayWalker::kWalkerHeight, why);
            Vec3 at, from;
            // A mesh that could not be built is reported the same way as a place too far from it.
            // The place is tested before the start, so a fault in the place is named first.
            if (!mesh || !mesh->nearest(o.position(), kOnMesh, at)) {
                error(o, field, what + " is off the navigation mesh");
                return;
            }
            if (!mesh->nearest(start, kOnMesh, from)) {
                error(*lm.Player, "position", "the level's start is off the navigation mesh");
                return;
            }
            const std::vector<Vec3> path = mesh->path(from, at);
            // The distance is taken to the place's nearest mesh point, not to the place itself. A
            // path that ends 1.2 metres short passes, and one that ends 2 metres short fails.
            if (path.empty() || across(path.back(), at) > kReached) error(o, field, what + " cannot be reached from the level's start");
        };
        eachObject(root_, [&](SceneObject& o) {
            if (o.GetComponent<CheckPointSystem>()) place(o, "position", "the checkpoint");
            // The finding is filed under the target, the object to be moved, and its message names
            // the walker that goes there.
            if (const NM_MoveToDes* w = o.GetComponent<NM_MoveToDes>(); w && w->goal) place(*w->goal, "position", "the walker target of " + o.path());
            if (const NM_Patrol* w = o.GetComponent<NM_Patrol>())
                for (const Ref<SceneObject>& p : w->points)
                    if (p) place(*p, "position", "the patrol point of " + o.path());
            if (const RoadRescue* r = o.GetComponent<RoadRescue>())
                for (const Ref<SceneObject>& road : r->roads)
                    for (size_t i = 0; road && i < road->childCount(); ++i) place(*road->child(i), "position", "the car's road point");
        });
    }

    Game& game_;
    SceneObject& root_;
    std::vector<std::string> objectives_;  // the level's objective names, in list order
    std::string file_;
    Findings out_;
};
}  // namespace

// The checker lives for this one call, and its findings are moved out before it goes.
Findings checkLevel(Game& game, SceneObject& root, const std::string& file) { return Checker(game, root, file).run(); }
