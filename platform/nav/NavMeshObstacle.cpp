/*
 * Reports the obstacle's coming and going to the current run's navigation, and does nothing when
 * there is none. start makes the first join and onEnable the later ones. Both onDisable and
 * onRemove report leaving without checking for a join, so one obstacle can be reported twice.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/nav/Navigation.h"

void NavMeshObstacle::describe(Describe<NavMeshObstacle>& d) {
    d.field("radius", &NavMeshObstacle::radius, "how far the walkers keep their own edge from its centre")
        .field("height", &NavMeshObstacle::height, "how tall it stands");
}

void NavMeshObstacle::start() {
    if (NavigationScene* nav = NavigationScene::current()) nav->obstacleJoined(*this);
}

void NavMeshObstacle::onEnable() {
    // The first enable comes before the first run, which is when an obstacle joins.
    if (!started()) return;
    if (NavigationScene* nav = NavigationScene::current()) nav->obstacleJoined(*this);
}

void NavMeshObstacle::onDisable() {
    if (NavigationScene* nav = NavigationScene::current()) nav->obstacleLeft(*this);
}

void NavMeshObstacle::onRemove() {
    if (NavigationScene* nav = NavigationScene::current()) nav->obstacleLeft(*this);
}
