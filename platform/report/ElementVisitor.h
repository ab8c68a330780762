#pragma once

namespace report {

class DataText;
class Image;
class Label;
class Line;
class Region;
class Shape;
class Subreport;
class SystemVariable;
class Total;

// One call per element kind, so that the layout pass handles each kind in its own function
// instead of testing types.
class ElementVisitor
{
public:
    virtual void visit(Label& label) = 0;
    virtual void visit(DataText& text) = 0;
    virtual void visit(Total& total) = 0;
    virtual void visit(SystemVariable& variable) = 0;
    virtual void visit(Line& line) = 0;
    virtual void visit(Shape& shape) = 0;
    virtual void visit(Image& image) = 0;
    virtual void visit(Region& region) = 0;
    virtual void visit(Subreport& subreport) = 0;

protected:
    ~ElementVisitor() = default;
};

} // namespace report
