#pragma once
// The resting trigger volumes, kept out of Bullet's broadphase: a grid of square cells on the
// ground (x, z) that lists the volumes whose bounds reach into each cell. A moving collider
// asks for the volumes near its bounds, so the cost follows what moves; the many volumes that
// rest cost nothing while nothing comes near them. The cells are laid out in one array, made
// again after volumes come, go or move (which resting volumes seldom do).
#include <btBulletCollisionCommon.h>

#include <vector>

class VolumeGrid {
public:
    struct Box {
        btVector3 min, max;
    };

    // Puts a volume in (or moves it) by its slot.
    void insert(int slot, const Box& bounds);
    void remove(int slot);
    void clear();

    // The volumes whose bounds overlap `query`, each once, in no particular order.
    void near(const Box& query, std::vector<int>& out);

private:
    static constexpr float kCell = 4;     // metres: about a checkpoint's reach
    static constexpr float kReach = 256;  // cells each way from the origin, a kilometre
    struct Range {
        int x0, z0, x1, z1;
    };
    struct Listed {
        Box bounds;
        int slot;
        int x0, z0;  // its first cell: a query meets it in one cell alone
    };
    static Range cellsOf(const Box& b);
    void lay();

    std::vector<Box> volumes_;  // by slot
    std::vector<bool> in_;
    bool laid_ = true;
    Range area_{0, 0, -1, -1};
    int width_ = 0;
    std::vector<int> start_;  // per cell, row by row: where its volumes begin in listed_
    std::vector<Listed> listed_;
};
