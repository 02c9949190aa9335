// Where the session stands on its server connection: every state under every move.
#include "hospitaldb/internal/PostgresConnection.h"

#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {

using hospitaldb::postgres::after;
using hospitaldb::postgres::Move;
using hospitaldb::postgres::State;

TEST(ConnectionState, MovesAsTheTableSaysAndStaysPutOtherwise)
{
    const State states[] = {State::Idle, State::Begun, State::BegunWhole, State::Open, State::KeptWhole, State::Failed};
    const Move moves[] = {Move::Begin,      Move::KeepWhole,           Move::Start,       Move::Fail,
                          Move::ServerIdle, Move::ServerInTransaction, Move::RollingBack, Move::Lost};
    // Every move that changes the state; any other pair leaves it as it is.
    const std::map<std::pair<State, Move>, State> changes = {
        {{State::Idle, Move::Begin}, State::Begun},
        {{State::Open, Move::Begin}, State::Begun},
        {{State::BegunWhole, Move::Begin}, State::Begun},
        {{State::KeptWhole, Move::Begin}, State::Begun},
        {{State::Failed, Move::Begin}, State::Begun},
        {{State::Begun, Move::KeepWhole}, State::BegunWhole},
        {{State::Open, Move::KeepWhole}, State::KeptWhole},
        {{State::Begun, Move::Start}, State::Open},
        {{State::BegunWhole, Move::Start}, State::KeptWhole},
        {{State::Begun, Move::Fail}, State::Failed},
        {{State::BegunWhole, Move::Fail}, State::Failed},
        {{State::Open, Move::Fail}, State::Failed},
        {{State::KeptWhole, Move::Fail}, State::Failed},
        // The server's word ends a transaction, except a failed one, which only a rollback ends.
        {{State::Begun, Move::ServerIdle}, State::Idle},
        {{State::BegunWhole, Move::ServerIdle}, State::Idle},
        {{State::Open, Move::ServerIdle}, State::Idle},
        {{State::KeptWhole, Move::ServerIdle}, State::Idle},
        // A BEGIN run as a statement opened one.
        {{State::Idle, Move::ServerInTransaction}, State::Open},
        {{State::Begun, Move::RollingBack}, State::Open},
        {{State::BegunWhole, Move::RollingBack}, State::Open},
        {{State::KeptWhole, Move::RollingBack}, State::Open},
        {{State::Failed, Move::RollingBack}, State::Open},
        {{State::Begun, Move::Lost}, State::Idle},
        {{State::BegunWhole, Move::Lost}, State::Idle},
        {{State::Open, Move::Lost}, State::Idle},
        {{State::KeptWhole, Move::Lost}, State::Idle},
        {{State::Failed, Move::Lost}, State::Idle},
    };
    for (const State state : states) {
        for (const Move move : moves) {
            const auto change = changes.find({state, move});
            const State expected = change == changes.end() ? state : change->second;
            EXPECT_EQ(after(state, move), expected) << "state " << int(state) << ", move " << int(move);
        }
    }
}

} // namespace
