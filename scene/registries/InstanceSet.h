#pragma once
// A set of registered instances that iterates in order of insertion, so that walks over a registry (and the
// random picks made from them) repeat from run to run. Membership is a hash lookup; removal keeps order.

#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace wf::scene {

template <class T>
class InstanceSet {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    // True when the instance was not yet in the set.
    bool Add(T* instance) {
        if (!_members.insert(instance).second) return false;
        _order.push_back(instance);
        return true;
    }
    // True when the instance was in the set.
    bool Remove(T* instance) {
        if (_members.erase(instance) == 0) return false;
        _order.erase(std::find(_order.begin(), _order.end(), instance));
        return true;
    }
    bool Contains(const T* instance) const { return _members.count(const_cast<T*>(instance)) != 0; }
    std::size_t size() const { return _order.size(); }
    bool empty() const { return _order.empty(); }
    const_iterator begin() const { return _order.begin(); }
    const_iterator end() const { return _order.end(); }
    // The members in order of insertion.
    const std::vector<T*>& Items() const { return _order; }

private:
    std::unordered_set<T*> _members;
    std::vector<T*> _order;
};

}  // namespace wf::scene
