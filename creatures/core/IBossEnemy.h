#pragma once
// What the hero's defeat asks of the enemy that felled it: whether it is a boss, which the raid analytics
// report apart. The enemies implement it on their own component, beside their health.

namespace wf::session {

class IBossEnemy {
public:
    virtual ~IBossEnemy() = default;
    virtual bool IsBoss() = 0;
};

}  // namespace wf::session
