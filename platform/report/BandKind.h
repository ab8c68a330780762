#pragma once

namespace report {

// Where a band prints. Title and summary print once per report (or subreport), the page bands
// on every page, the group bands when their group's field changes, the detail once per row.
enum class BandKind
{
    Title,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter,
};

} // namespace report
