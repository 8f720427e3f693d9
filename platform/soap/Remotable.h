#pragma once

#include <cstddef>
#include <vector>

namespace orbelan::soap {

struct ClassInfo;
class Remotable;

// Objects created on a thread while a data context is current are enrolled in
// it and withdrawn when destroyed; the run-time uses it to free what a
// half-read response left behind.
class DataContext {
public:
    DataContext() = default;
    DataContext(const DataContext&) = delete;
    DataContext& operator=(const DataContext&) = delete;

    static DataContext* current();

    const std::vector<Remotable*>& objects() const { return objects_; }

    // Makes a context current on this thread for the scope's lifetime.
    class Scope {
    public:
        explicit Scope(DataContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DataContext* previous_;
    };

private:
    friend class Remotable;
    void enrol(Remotable* object) { objects_.push_back(object); }
    void withdraw(Remotable* object);

    std::vector<Remotable*> objects_;
};

// Base of every contract data class and of the value objects.
class Remotable {
public:
    Remotable();
    virtual ~Remotable();
    Remotable(const Remotable&) = delete;
    Remotable& operator=(const Remotable&) = delete;

    static const ClassInfo soapClassInfo;
};

// Counting and observing of destruction, so that ownership can be checked.
namespace tracking {
using DestroyObserver = void (*)(const Remotable*);
std::size_t liveObjects();
// Called as each object's destruction ends, after what it owned was freed;
// nullptr switches it off.
void setDestroyObserver(DestroyObserver observer);
} // namespace tracking

} // namespace orbelan::soap
