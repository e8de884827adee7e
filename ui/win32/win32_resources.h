// Identifiers of the executable's resources besides its version information.
#pragma once

#define IDB_ABOUT_PICTURE 100
