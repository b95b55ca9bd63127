#pragma once
// CachedCast: an object seen as one of its roles (an interface a level implements), cast again
// only when it is another object. Clips that reach their level's role every frame keep one of
// these instead of a run-time type check per frame.

#include "platform/core/errors.h"
#include "platform/core/object.h"

namespace platform {

template <class Role>
class CachedCast {
public:
    // The object as `Role`; null when the object is null or has no such role.
    Role* of(Object* object) const {
        if (!object) return nullptr;
        if (from_.unsafeGet() != object) {
            from_ = WeakRef<Object>(object);
            role_ = dynamic_cast<Role*>(object);
        }
        return role_;
    }
    // The same, where a missing role is the runtime's null-reference error.
    Role& required(Object* object) const {
        Role* role = of(object);
        if (!role) throwNullReference();
        return *role;
    }

private:
    // The object the cast was made from: a new object at a freed one's address is cast anew.
    mutable WeakRef<Object> from_;
    mutable Role* role_ = nullptr;
};

}  // namespace platform
