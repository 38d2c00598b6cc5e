/*
 * Ties the start button to this object's walkers: start() goes from the tagged object through its
 * GameManager to the HUD and registers startNM() there.
 */
#include "actors/startNavmesh.h"

#include "actors/NM_MoveToDes.h"
#include "actors/NM_Patrol.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"

void startNavmesh::describe(Describe<startNavmesh>& d) {
    d.internal("GM", &startNavmesh::GM, "the game manager of the object tagged GameManager")
        .op("startNM", &startNavmesh::startNM, "enables the NM_Patrol, then the NM_MoveToDes, of this object");
}

void startNavmesh::start() {
    SceneObject* tagged = FindWithTag("GameManager");
    GM = tagged ? tagged->GetComponent<GameManager>() : nullptr;
    GM->hudPopupManager->StartOKButton->AddListener(*this, [this] { startNM(); });
}

void startNavmesh::startNM() {
    // Either walker may be absent and is then passed over, without affecting the other.
    if (auto* patrol = GetComponent<NM_Patrol>()) patrol->setEnabled(true);
    if (auto* mover = GetComponent<NM_MoveToDes>()) mover->setEnabled(true);
}
