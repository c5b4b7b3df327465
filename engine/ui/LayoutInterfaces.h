#pragma once
// What the layout system asks of components: layout elements report their minimum, preferred and
// flexible sizes (a negative value means "no opinion"; among the enabled elements of an object the one
// with the highest priority that has an opinion wins, ties taking the larger value); layout controllers
// set rectangles, self controllers their own, groups their children's; ignorers take an object out of
// its parent group's layout.

namespace wf {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes are read (children first), horizontal before vertical.
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    virtual int LayoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Lays out its own rectangle (run before the other controllers of its object).
class ILayoutSelfController : public ILayoutController {};
// Lays out its children's rectangles.
class ILayoutGroup : public ILayoutController {};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace wf
