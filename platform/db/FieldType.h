#pragma once

namespace db {

// What the ERP's driver delivers: every number is a float, texts are strings,
// dates are date-times.
enum class FieldType
{
    Unknown,
    Float,
    Text,
    DateTime,
    Blob
};

// Parameter types a statement can bind.
enum class ParamType
{
    Unknown,
    Float,
    Text,
    Date,
    DateTime
};

} // namespace db
