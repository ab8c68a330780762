#pragma once

#include <QString>

namespace db {

// `text` (a server address, or a message that may quote one) with every password it carries
// shown as "***": the password of a URI's user (postgresql://USER:PASSWORD@HOST), and the value
// of "password=" in a key=value string or a URI's query. libpq quotes a password on its own in
// some of its messages (a bad percent-encoding); given the `address` the message is about,
// such a quoted password is masked as well.
QString maskPasswords(const QString& text, const QString& address = {});

} // namespace db
