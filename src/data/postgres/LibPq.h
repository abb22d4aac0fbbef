#pragma once

namespace px {

// The programs reach libpq through functions of their own that load it at the first call:
// a program on a file never loads it, nor the dozen libraries it brings (TLS, Kerberos,
// LDAP), which would cost every start-up time and memory for nothing.
//
// Loads libpq if it is not loaded yet. Throws DataError, in words a user can act on, when
// it is not installed. A libpq function called without it loads the library itself, but
// ends the program when it cannot: every way into the server calls this first.
void loadLibPq();

} // namespace px
