#pragma once

#include <QString>
#include <QVariant>

namespace report {

// The cursor through which the engine reads a report's rows. It is all the engine knows of a
// data source: an adapter puts a dataset (a db::Query, a list in memory) behind it.
//
// The engine calls open() once per pass, then first(), then reads the current row and calls
// next() until eof(). It looks every field up by name once, with fieldIndex(), and reads rows
// by index only, so value(int) is the call to make fast. It never writes. A subreport's
// pipeline is read from the first row again each time the subreport prints.
class Pipeline
{
public:
    virtual ~Pipeline();

    // Makes the rows available. A source that is already open (a query its owner opened with
    // its parameters) stays as it is.
    virtual void open() = 0;
    // Moves to the first row; false when there is none (eof() is then true).
    virtual bool first() = 0;
    // Moves to the next row; false when the cursor moved past the last one.
    virtual bool next() = 0;
    virtual bool eof() const = 0;

    // Field names match without regard to case. -1 for a name the source does not have.
    virtual int fieldIndex(const QString& name) const = 0;
    // The value at the current row; a null QVariant past the end or for an unknown index.
    virtual QVariant value(int index) const = 0;

    // One look-up per call: for band events, not for reading row after row.
    QVariant valueByName(const QString& name) const;
};

} // namespace report
