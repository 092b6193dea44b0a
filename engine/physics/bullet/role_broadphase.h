#pragma once
// Private to engine/physics. A broadphase that keeps bodies in separate trees by role and only
// looks for the pairs that can matter:
//
//   role            tree             pairs with
//   static solid    static solids    movers
//   static trigger  static triggers  kinematic bodies, movers
//   kinematic       (queries only)   static triggers, movers
//   mover           movers           everything (dynamic bodies and kinematic triggers)
//
// Plain kinematic bodies, the bulk of a scene (followers, a pile of props), are in no tree that the
// step maintains: each one that moved asks the static trigger and mover trees for overlaps. So they
// never pay for each other, and ray casts against static layers never walk through them. A tree of
// kinematic bodies exists for queries that ask for them, brought up to date only when asked.

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <vector>

#include "engine/physics/layer_mask.h"

namespace engine::bullet {

enum Role : int { kStaticSolid = 1, kStaticTrigger = 2, kKinematic = 4, kMover = 8, kAllRoles = 15 };

// A proxy's collision filter group carries its role in bits 0..3 and its layer in bits 8..12; the
// mask carries the roles it pairs with. The filter below adds the layer collision matrix.
inline int FilterGroup(Role role, int layer) {
    return role | (layer << 8);
}
int FilterMask(Role role);

class RoleFilter : public btOverlapFilterCallback {
  public:
    explicit RoleFilter(const LayerCollisionMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

  private:
    const LayerCollisionMatrix& layers_;
};

class RoleBroadphase : public btBroadphaseInterface {
  public:
    RoleBroadphase();
    ~RoleBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int group, int mask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override;

    // Which layers pair; a change takes effect at the next step.
    LayerCollisionMatrix& layers() { return layers_; }

    // Walks the leaves of the trees of the given roles that a ray may hit: visit(proxy) for each.
    // `dir` is the unit direction and `length` the ray's length.
    template <typename Visit>
    void Ray(int roles, const btVector3& from, const btVector3& dir, btScalar length, Visit&& visit);

  private:
    struct Proxy;
    struct LeafVisitor;
    static constexpr int kTreeCount = 4;
    static int TreeOf(int role);

    void UpdateKinematicTree();
    void Query(Proxy& proxy);
    void RemoveStalePairs(btDispatcher* dispatcher);
    void Rebalance(int tree);

    LayerCollisionMatrix layers_;
    btHashedOverlappingPairCache pairs_;
    RoleFilter filter_{layers_};
    btDbvt trees_[kTreeCount];
    std::vector<Proxy*> queriers_;        // kinematic bodies and movers: they look for their pairs
    std::vector<Proxy*> kinematicDirty_;  // kinematic bodies whose query-tree leaf is out of date
    uint64_t epoch_ = 1;                  // bumped when a static or mover proxy changes
    uint64_t filterVersion_ = 0;
    int reinserted_[kTreeCount] = {};  // leaves (re)inserted since the tree was last rebuilt
    int nextUid_ = 1;
    btNodeStack stack_;
    btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

struct RoleBroadphase::Proxy : btBroadphaseProxy {
    using btBroadphaseProxy::btBroadphaseProxy;
    btDbvtNode* leaf = nullptr;
    int role = 0;
    int querierIndex = -1;
    int dirtyIndex = -1;
    uint64_t queriedEpoch = 0;  // epoch_ when this querier last asked the trees; 0 = must ask
};

template <typename Visit>
void RoleBroadphase::Ray(int roles, const btVector3& from, const btVector3& dir, btScalar length,
                         Visit&& visit) {
    struct Policy : btDbvt::ICollide {
        Visit* visit;
        void Process(const btDbvtNode* leaf) override { (*visit)(static_cast<Proxy*>(leaf->data)); }
    } policy;
    policy.visit = &visit;
    btVector3 inverse;
    for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    unsigned signs[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    if (roles & kKinematic) UpdateKinematicTree();
    const btVector3 zero(0, 0, 0);
    for (int role : {kStaticSolid, kStaticTrigger, kKinematic, kMover}) {
        if (!(roles & role)) continue;
        btDbvt& tree = trees_[TreeOf(role)];
        tree.rayTestInternal(tree.m_root, from, from + dir * length, inverse, signs, length, zero, zero,
                             rayStack_, policy);
    }
}

}  // namespace engine::bullet
