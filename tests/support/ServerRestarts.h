// The test's own PostgreSQL server stopped and started under it, as a crash or a power cut stops it
// (tests/support/pgcluster). Only for tests run on a cluster no other test uses (VINTREL_TEST_RESTARTS=1).
#pragma once

namespace serverrestarts {

// Whether this run's server may be stopped and started.
bool available();
// Stops the server at once (immediate mode) and starts it again, waiting until it takes connections.
void restart();
// The same in two steps.
void down();
void up();

} // namespace serverrestarts
