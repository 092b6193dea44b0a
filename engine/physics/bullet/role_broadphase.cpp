/*
 * Finds the pairs of bodies whose boxes overlap, using one bounding-volume tree per role and a
 * list of queriers that search those trees. Creating, moving or destroying a proxy updates its
 * tree and raises a shared epoch, except for kinematic proxies, which are only marked for a later
 * tree update. calculateOverlappingPairs then drops stale pairs, lets each querier whose stamp
 * differs from the epoch search again, and rebalances the trees. Ray and box queries reuse the
 * trees, refreshing the kinematic one first when they need it.
 */
#include "engine/physics/bullet/role_broadphase.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/log.h"
#include "engine/physics/layer_mask.h"

namespace engine::bullet {

namespace {
// Movers' leaves are fattened so that slow motion does not re-insert them every step.
constexpr btScalar kMoverMargin = 0.05f;

int RoleOf(const btBroadphaseProxy* p) {
    return p->m_collisionFilterGroup & kAllRoles;
}
// Undoes FilterGroup's packing: a mover on layer 5 has group 8 | (5 << 8) = 1288, from which 1288
// & 15 gives role 8 and 1288 >> 8 gives layer 5.
int LayerOf(const btBroadphaseProxy* p) {
    return (p->m_collisionFilterGroup >> 8) & 31;
}

// Boxes that merely touch count as overlapping.
bool Overlap(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax);
}
}  // namespace

// The masks must stay symmetric, since the filter wants both sides to accept: if one role lists
// another, the other must list it back. kAllRoles is no role of a single body and pairs with
// nothing.
int FilterMask(Role role) {
    switch (role) {
        case kStaticSolid:
            return kMover;
        case kStaticTrigger:
            return kKinematic | kMover;
        case kKinematic:
            return kStaticTrigger | kMover;
        case kMover:
            return kAllRoles;
        case kAllRoles:
            break;
    }
    return 0;
}

bool RoleFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(RoleOf(a) & b->m_collisionFilterMask) || !(RoleOf(b) & a->m_collisionFilterMask)) return false;
    return layers_.Collide(LayerOf(a), LayerOf(b));
}

// Collects the overlaps of one querier with the leaves of a tree.
struct RoleBroadphase::LeafVisitor : btDbvt::ICollide {
    btHashedOverlappingPairCache* pairs;
    Proxy* querier;
    void Process(const btDbvtNode* leaf) override {
        Proxy* other = static_cast<Proxy*>(leaf->data);
        // A mover finds its own leaf in the mover tree and must skip it. Leaves may be larger than
        // the boxes they stand for, so the real boxes are compared before a pair is added. The
        // cache keeps one entry per pair, so two movers finding each other do no harm.
        if (other != querier && Overlap(querier, other)) pairs->addOverlappingPair(querier, other);
    }
};

RoleBroadphase::RoleBroadphase() {
    pairs_.setOverlapFilterCallback(&filter_);
}

RoleBroadphase::~RoleBroadphase() {
    // A proxy can be a querier and a tree's leaf at once: gather them all, then free each once.
    struct Collector : btDbvt::ICollide {
        std::vector<Proxy*> proxies;
        void Process(const btDbvtNode* leaf) override { proxies.push_back(static_cast<Proxy*>(leaf->data)); }
    } collector;
    collector.proxies = queriers_;
    // Static proxies are reachable only through their trees, and a kinematic one that has no leaf
    // yet only through the querier list, so both sources are needed.
    for (btDbvt& tree : trees_)
        if (tree.m_root) btDbvt::enumLeaves(tree.m_root, collector);
    std::sort(collector.proxies.begin(), collector.proxies.end());
    collector.proxies.erase(std::unique(collector.proxies.begin(), collector.proxies.end()),
                            collector.proxies.end());
    for (Proxy* p : collector.proxies) delete p;
}

// Maps a role bit to its index in trees_ and reinserted_; printStats uses the same indices
// directly.
int RoleBroadphase::TreeOf(int role) {
    switch (role) {
        case kStaticSolid:
            return 0;
        case kStaticTrigger:
            return 1;
        case kKinematic:
            return 2;
        default:
            return 3;
    }
}

btBroadphaseProxy* RoleBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                               void* userPtr, int group, int mask, btDispatcher*) {
    Proxy* p = new Proxy(aabbMin, aabbMax, userPtr, group, mask);
    p->m_uniqueId = nextUid_++;
    p->role = RoleOf(p);
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    // A kinematic proxy gets its leaf only when UpdateKinematicTree runs. The epoch stays as it
    // is, because no pair search looks into that tree.
    if (p->role == kKinematic) {
        p->dirtyIndex = static_cast<int>(kinematicDirty_.size());
        kinematicDirty_.push_back(p);
    } else {
        p->leaf = trees_[TreeOf(p->role)].insert(volume, p);
        ++reinserted_[TreeOf(p->role)];
        ++epoch_;
    }
    // A new querier has queriedEpoch 0 while epoch_ starts at 1, so it searches at the next pair
    // update.
    if (p->role == kKinematic || p->role == kMover) {
        p->querierIndex = static_cast<int>(queriers_.size());
        queriers_.push_back(p);
    }
    return p;
}

void RoleBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Proxy* p = static_cast<Proxy*>(proxy);
    // The leaf is still null for a kinematic proxy that no query has brought into its tree.
    if (p->leaf) trees_[TreeOf(p->role)].remove(p->leaf);
    if (p->role != kKinematic) ++epoch_;
    // Removes in constant time by moving the last entry into the gap and correcting its stored
    // index. The index of q is cleared last, so this also works when q is itself the last entry.
    auto unlist = [](std::vector<Proxy*>& list, int Proxy::*index, Proxy* q) {
        if (q->*index < 0) return;
        Proxy* last = list.back();
        list[q->*index] = last;
        last->*index = q->*index;
        list.pop_back();
        q->*index = -1;
    };
    unlist(queriers_, &Proxy::querierIndex, p);
    unlist(kinematicDirty_, &Proxy::dirtyIndex, p);
    // The cache holds pointers to the proxy, so its pairs must go before the proxy is freed.
    pairs_.removeOverlappingPairsContainingProxy(p, dispatcher);
    delete p;
}

void RoleBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
    Proxy* p = static_cast<Proxy*>(proxy);
    // An unchanged box leaves the epoch alone, so a body at rest does not make all queriers search
    // again.
    if (p->m_aabbMin == aabbMin && p->m_aabbMax == aabbMax) return;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->queriedEpoch = 0;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    switch (p->role) {
        // Returns before the epoch is raised: a moved kinematic body has only itself to search
        // again, which the zeroed queriedEpoch ensures. The dirtyIndex test keeps it from being
        // listed twice.
        case kKinematic:
            if (p->dirtyIndex < 0) {
                p->dirtyIndex = static_cast<int>(kinematicDirty_.size());
                kinematicDirty_.push_back(p);
            }
            return;
        case kMover:
            // The tree leaves a leaf alone while it still contains the new box. After a
            // re-insertion with the 0.05 margin, a drift of 0.03 changes nothing, while one of
            // 0.06 re-inserts. The epoch rises in both cases, since the exact box has changed.
            trees_[TreeOf(kMover)].update(p->leaf, volume, btVector3(0, 0, 0), kMoverMargin);
            break;
        default:
            trees_[TreeOf(p->role)].update(p->leaf, volume);
            break;
    }
    ++epoch_;
}

void RoleBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void RoleBroadphase::UpdateKinematicTree() {
    btDbvt& tree = trees_[TreeOf(kKinematic)];
    for (Proxy* p : kinematicDirty_) {
        btDbvtVolume volume = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
        if (p->leaf)
            tree.update(p->leaf, volume);
        else
            p->leaf = tree.insert(volume, p);
        p->dirtyIndex = -1;
        ++reinserted_[TreeOf(kKinematic)];
    }
    kinematicDirty_.clear();
    Rebalance(TreeOf(kKinematic));
}

void RoleBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                             btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) {
    struct Policy : btDbvt::ICollide {
        btBroadphaseRayCallback* callback;
        void Process(const btDbvtNode* leaf) override { callback->process(static_cast<Proxy*>(leaf->data)); }
    } policy;
    policy.callback = &callback;
    // All four trees are searched below, so the kinematic leaves must be current first.
    UpdateKinematicTree();
    for (btDbvt& tree : trees_)
        tree.rayTestInternal(tree.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                             callback.m_lambda_max, aabbMin, aabbMax, rayStack_, policy);
}

void RoleBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    struct Policy : btDbvt::ICollide {
        btBroadphaseAabbCallback* callback;
        void Process(const btDbvtNode* leaf) override { callback->process(static_cast<Proxy*>(leaf->data)); }
    } policy;
    policy.callback = &callback;
    UpdateKinematicTree();
    const btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    for (btDbvt& tree : trees_) tree.collideTVNoStackAlloc(tree.m_root, volume, stack_, policy);
}

void RoleBroadphase::Query(Proxy& p) {
    LeafVisitor visitor;
    visitor.pairs = &pairs_;
    visitor.querier = &p;
    const btDbvtVolume volume = btDbvtVolume::FromMM(p.m_aabbMin, p.m_aabbMax);
    // The kinematic tree is left out because it may be out of date. Pairs of a mover and a
    // kinematic body are found from the kinematic side, which searches again after a mover moves
    // because that raises the epoch.
    for (int role : {kStaticSolid, kStaticTrigger, kMover}) {
        if (!(p.m_collisionFilterMask & role)) continue;
        btDbvt& tree = trees_[TreeOf(role)];
        tree.collideTVNoStackAlloc(tree.m_root, volume, stack_, visitor);
    }
    p.queriedEpoch = epoch_;
}

void RoleBroadphase::RemoveStalePairs(btDispatcher* dispatcher) {
    // Layer rules are checked again only when the matrix has changed; otherwise a pair goes only
    // because its boxes have parted.
    const bool refilter = filterVersion_ != layers_.version();
    btBroadphasePairArray& pairs = pairs_.getOverlappingPairArray();
    // Backwards: a removal moves the last pair into the freed slot, which was already seen.
    for (int i = pairs.size() - 1; i >= 0; --i) {
        btBroadphaseProxy* a = pairs[i].m_pProxy0;
        btBroadphaseProxy* b = pairs[i].m_pProxy1;
        if (!Overlap(a, b) || (refilter && !pairs_.needsBroadphaseCollision(a, b)))
            pairs_.removeOverlappingPair(a, b, dispatcher);
    }
}

void RoleBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (filterVersion_ != layers_.version()) {
        // RemoveStalePairs compares filterVersion_ with the matrix itself, so the version may be
        // stored only afterwards.
        RemoveStalePairs(dispatcher);
        filterVersion_ = layers_.version();
        ++epoch_;  // pairs that the matrix now allows must be looked for again
    } else {
        RemoveStalePairs(dispatcher);
    }
    // A querier that has not moved need not ask again unless a tree it asks has changed.
    for (Proxy* p : queriers_)
        if (p->queriedEpoch != epoch_) Query(*p);
    for (int role : {kStaticSolid, kStaticTrigger, kMover}) Rebalance(TreeOf(role));
}

void RoleBroadphase::Rebalance(int tree) {
    // Leaves inserted one after another along a course (pieces of a level, coins on a line) make
    // a lopsided tree whose queries walk most of it; rebuild once enough of it is new.
    btDbvt& t = trees_[tree];
    // With 9 new leaves, a tree of 60 is rebuilt (72 > 60), but one of 100 gets just one
    // incremental pass. Up to 8 new leaves never cause a rebuild.
    if (reinserted_[tree] > 8 && reinserted_[tree] * 8 > t.m_leaves) {
        t.optimizeTopDown();
        reinserted_[tree] = 0;
    } else if (t.m_root) {
        t.optimizeIncremental(1);
    }
}

void RoleBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // Kinematic proxies are read directly: their tree may be out of date.
    bool any = false;
    // The first box is assigned rather than merged, because the output arguments hold nothing
    // meaningful yet.
    auto add = [&](const btVector3& lo, const btVector3& hi) {
        if (!any) {
            aabbMin = lo;
            aabbMax = hi;
            any = true;
            return;
        }
        aabbMin.setMin(lo);
        aabbMax.setMax(hi);
    };
    for (int role : {kStaticSolid, kStaticTrigger, kMover}) {
        const btDbvt& tree = trees_[TreeOf(role)];
        if (tree.m_root) add(tree.m_root->volume.Mins(), tree.m_root->volume.Maxs());
    }
    for (const Proxy* p : queriers_)
        if (p->role == kKinematic) add(p->m_aabbMin, p->m_aabbMax);
    // With no proxies at all, the result is an empty box at the origin.
    if (!any) aabbMin = aabbMax = btVector3(0, 0, 0);
}

void RoleBroadphase::printStats() {
    Log::Debug("broadphase: {} static solids, {} static triggers, {} movers, {} queriers, {} pairs",
               trees_[0].m_leaves, trees_[1].m_leaves, trees_[3].m_leaves, queriers_.size(),
               pairs_.getNumOverlappingPairs());
}

}  // namespace engine::bullet
