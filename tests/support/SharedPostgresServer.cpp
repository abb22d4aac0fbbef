/*
 * One test server per test program, started by the first sharedPostgresServer call and stopped by
 * a gtest environment after the last test, so tests pay the start-up once.
 */
#include "TestPostgresServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace px {

namespace {

std::unique_ptr<TestPostgresServer>& sharedInstance() {
    static std::unique_ptr<TestPostgresServer> server;
    return server;
}

// Stops the shared server after the last test of the program.
class SharedServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (auto& server = sharedInstance()) {
            try {
                server->stop();
            } catch (const std::exception& e) {
                // A failed stop becomes a test failure, not an exception out of teardown.
                ADD_FAILURE() << "The test server did not stop: " << e.what();
            }
        }
        sharedInstance().reset();
    }
};

// Registered during static initialization, before main runs the tests; gtest owns the environment
// from here.
[[maybe_unused]] ::testing::Environment* const sharedServerEnvironment =
    ::testing::AddGlobalTestEnvironment(new SharedServerEnvironment);

} // namespace

TestPostgresServer& sharedPostgresServer() {
    auto& server = sharedInstance();
    if (!server)
        server = std::make_unique<TestPostgresServer>();
    return *server;
}

} // namespace px
