// Connections that misbehave, the listener's life and the login.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <vector>

#include "command_server_fixture.h"
#include "platform/events.h"

namespace {

using Connections = CommandServerTest;
using Clock = std::chrono::steady_clock;

TEST_F(Connections, OverlongHeadIsCutOffAndServingGoesOn) {
    testsupport::LoopbackClient flood(port);
    flood.send("GET /" + std::string(9000, 'a'));
    EXPECT_EQ(flood.replyUntilClosed(), "");
    EXPECT_TRUE(flood.closedByServer());
    EXPECT_EQ(exchange("GET /dmx?cmd=3%4030 HTTP/1.0\r\n\r\n"),
              commandReply("3 @ 30 | ", " 3 @ 30"));
}

TEST_F(Connections, SilentClientsDoNotDelayAnotherClientsCommand) {
    testsupport::LoopbackClient silent(port);
    testsupport::LoopbackClient halfHead(port);
    halfHead.send("GET /dmx?cmd=6%4060 HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    EXPECT_EQ(halfHead.receivedWithin(100), "");

    auto started = Clock::now();
    EXPECT_EQ(exchange("GET /dmx?cmd=2%4020 HTTP/1.0\r\n\r\n"),
              commandReply("2 @ 20 | ", " 2 @ 20"));
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(nextFrameLevels(), levelsWith({2}, 51));

    // The waiting clients are still served once they complete their heads.
    halfHead.send("\r\n");
    EXPECT_EQ(halfHead.replyUntilClosed(), commandReply("6 @ 60 | ", " 6 @ 60"));
    silent.send("GET / HTTP/1.0\r\n\r\n");
    EXPECT_EQ(silent.replyUntilClosed().substr(0, 19), "HTTP/1.0 200 OK\r\n\r\n");
}

TEST_F(Connections, LoneClientTypingSlowlyIsStillAnswered) {
    testsupport::LoopbackClient typist(port);
    typist.send("GET /dmx?cmd=4%4040 HTTP/1.0");
    for (char key : std::string("\r\n\r\n")) {
        EXPECT_EQ(typist.receivedWithin(1100), "");
        typist.send(std::string(1, key));
    }
    EXPECT_EQ(typist.replyUntilClosed(), commandReply("4 @ 40 | ", " 4 @ 40"));
}

// A burst of silent connects, the event loop running meanwhile as it would.
std::vector<std::unique_ptr<testsupport::LoopbackClient>> silentCrowd(int32_t port, int size) {
    std::vector<std::unique_ptr<testsupport::LoopbackClient>> crowd;
    for (int i = 0; i < size; ++i) {
        crowd.push_back(std::make_unique<testsupport::LoopbackClient>(port));
        if (i % 50 == 49) testsupport::waitUntil([] { return false; }, 5);
    }
    return crowd;
}

TEST_F(Connections, BurstOfSilentConnectsStaysUnderTheCapAndACommandBehindItIsAnswered) {
    auto crowd = silentCrowd(port, 400);
    auto started = Clock::now();
    EXPECT_EQ(exchange("GET /dmx?cmd=2%4020 HTTP/1.0\r\n\r\n"),
              commandReply("2 @ 20 | ", " 2 @ 20"));
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
    EXPECT_LE(window->TCPSocket1.ConnectionCount(), 128u);
}

TEST_F(Connections, HalfSentRequestOutlastsACrowdOfSilentConnects) {
    testsupport::LoopbackClient halfHead(port);
    halfHead.send("GET /dmx?cmd=6%4060 HTTP/1.1\r\n");
    EXPECT_EQ(halfHead.receivedWithin(50), "");
    auto crowd = silentCrowd(port, 200);
    halfHead.send("\r\n");
    EXPECT_EQ(halfHead.replyUntilClosed(), commandReply("6 @ 60 | ", " 6 @ 60"));
}

TEST_F(Connections, ClientResetShowsDisconnectedAndServingGoesOn) {
    testsupport::LoopbackClient quitter(port);
    quitter.send("GET /dmx?cmd=1");
    quitter.receivedWithin(50);
    quitter.reset();
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return window->StaticText1.caption() == "102: Disconnected"; }));
    EXPECT_EQ(exchange("GET /dmx?cmd=1%4010 HTTP/1.0\r\n\r\n"),
              commandReply("1 @ 10 | ", " 1 @ 10"));
}

TEST_F(Connections, NewListenerMovesToANewPortOnly) {
    window->newListener();
    EXPECT_EQ(exchange("GET / HTTP/1.0\r\n\r\n").substr(0, 15), "HTTP/1.0 200 OK");
    int32_t oldPort = port;
    port = testsupport::freePort();
    window->ServerPort = port;
    window->newListener();
    EXPECT_EQ(exchange("GET / HTTP/1.0\r\n\r\n").substr(0, 15), "HTTP/1.0 200 OK");
    EXPECT_THROW(testsupport::LoopbackClient{oldPort}, std::runtime_error);
}

TEST_F(Connections, PortInUseIsReportedAndTakenOnceFree) {
    window->TCPSocket1.Close();
    platform::ServerSocket squatter;
    squatter.Port = port;
    squatter.Listen();
    ASSERT_TRUE(squatter.IsListening());
    window->newListener();
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return window->StaticText1.caption() == "105: Internet port already in use"; }));
    squatter.Close();
    EXPECT_TRUE(testsupport::waitUntil([&] { return window->TCPSocket1.IsListening(); }, 3000));
    EXPECT_EQ(exchange("GET / HTTP/1.0\r\n\r\n").substr(0, 15), "HTTP/1.0 200 OK");
}

TEST_F(Connections, ErrorCodesOutsideTheTableShowTheirNumber) {
    window->TCPSocket1_Error(107);
    EXPECT_EQ(window->StaticText1.caption(), "107: Error: 107");
    window->TCPSocket1_Error(104);
    EXPECT_EQ(window->StaticText1.caption(),
              "104: Can't access telnet port 23, OSX or Linux permission problem?");
    EXPECT_TRUE(window->TCPSocket1.IsListening());
}

class Login : public CommandServerTest {
  protected:
    void SetUp() override {
        CommandServerTest::SetUp();
        Module1::requireLogin = true;
        Module1::username = "lighting";
        Module1::password = "op:en sesame";
    }
    void TearDown() override {
        Module1::requireLogin = false;
        CommandServerTest::TearDown();
    }
    static constexpr std::string_view challenge =
        "HTTP/1.0 401 Unauthorised\r\nWWW-Authenticate: Basic realm='Tolvex'\r\n\r\n";
    // base64("lighting:op:en sesame")
    static constexpr std::string_view credentials =
        "Authorization: Basic bGlnaHRpbmc6b3A6ZW4gc2VzYW1l\r\n";
};

TEST_F(Login, RequestsWithoutTheRightCredentialsGetTheChallengeAndRunNothing) {
    EXPECT_EQ(exchange("GET /dmx?cmd=9%4090 HTTP/1.1\r\n\r\n"), challenge);
    EXPECT_EQ(exchange("GET /help HTTP/1.1\r\n\r\n"), challenge);
    EXPECT_EQ(
        exchange("GET /dmx?cmd=9%4090 HTTP/1.1\r\nAuthorization: Basic bGlnaHRpbmc6b3A=\r\n\r\n"),
        challenge);
    EXPECT_EQ(window->lblQuery.caption(), "Command");
    EXPECT_EQ(pty.readFor(150), "");
}

TEST_F(Login, TenFailuresLockOutThatAddressOnly) {
    auto fromGuesser = [this](const std::string& head) {
        testsupport::LoopbackClient guesser(port, "127.0.0.2");
        guesser.send(head);
        return guesser.replyUntilClosed();
    };
    std::string right = "GET /dmx?cmd=9%4090 HTTP/1.1\r\n" + std::string(credentials) + "\r\n";
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(fromGuesser("GET / HTTP/1.1\r\nAuthorization: Basic bGlnaHRpbmc6" +
                              std::to_string(i) + "\r\n\r\n"),
                  challenge);
    }
    EXPECT_EQ(window->StaticText1.caption(),
              "Too many failed logins from 127.0.0.2: further attempts refused");
    EXPECT_EQ(fromGuesser(right), challenge);
    EXPECT_EQ(exchange(right), commandReply("9 @ 90 | ", " 9 @ 90"));
}

TEST_F(Login, RightCredentialsLetEveryRequestThrough) {
    std::string head =
        "GET /dmx?cmd=9%4090 HTTP/1.1\r\nHost: a\r\n" + std::string(credentials) + "\r\n";
    EXPECT_EQ(exchange(head), commandReply("9 @ 90 | ", " 9 @ 90"));
    EXPECT_EQ(nextFrameLevels(), levelsWith({9}, char(229)));
    EXPECT_EQ(exchange("GET /help HTTP/1.1\r\n" + std::string(credentials) + "\r\n"),
              Module1::helpPage());
}

}  // namespace
