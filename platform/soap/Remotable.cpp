/*
 * Ties each object's life to a thread-local data context and to process-wide atomic tracking.
 * Construction counts the object and enrols it in the current context, if there is one.
 * Destruction withdraws it from the context current then, lowers the count and calls the observer.
 */
#include "platform/soap/Remotable.h"

#include "platform/soap/MemberTable.h"

#include <algorithm>
#include <atomic>

namespace orbelan::soap {

namespace {
thread_local DataContext* currentContext = nullptr;
std::atomic<std::size_t> liveCount{0};
std::atomic<tracking::DestroyObserver> destroyObserver{nullptr};
} // namespace

DataContext* DataContext::current() { return currentContext; }

DataContext::Scope::Scope(DataContext& context) : previous_(currentContext) { currentContext = &context; }

DataContext::Scope::~Scope() { currentContext = previous_; }

void DataContext::withdraw(Remotable* object)
{
    // An object created outside this context is not in the list, so a miss is normal.
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it != objects_.end())
        objects_.erase(it);
}

Remotable::Remotable()
{
    liveCount.fetch_add(1, std::memory_order_relaxed);
    if (currentContext)
        currentContext->enrol(this);
}

Remotable::~Remotable()
{
    if (currentContext)
        currentContext->withdraw(this);
    liveCount.fetch_sub(1, std::memory_order_relaxed);
    // Loading once keeps a concurrent switch-off from slipping between test and call.
    if (auto observer = destroyObserver.load())
        observer(this);
}

const ClassInfo Remotable::soapClassInfo = {"TRemotable", nullptr, {}, nullptr};

namespace tracking {
std::size_t liveObjects() { return liveCount.load(); }
void setDestroyObserver(DestroyObserver observer) { destroyObserver.store(observer); }
} // namespace tracking

} // namespace orbelan::soap
