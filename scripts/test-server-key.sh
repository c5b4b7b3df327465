#!/usr/bin/env bash
# The game-server key of the test builds: the key of the tests' own loopback game server
# (wf_nakama_test_server), so that the plays and tests that sign in run in every test build. It is no
# secret and opens no real server; a real server's key is given at configure time and never kept in the
# sources. WF_GAME_SERVER_KEY overrides it (a build that tests against a server of its own).
echo "${WF_GAME_SERVER_KEY:-wrenfall-loopback}"
