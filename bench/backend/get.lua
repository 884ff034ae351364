-- A GET with the caller's headers: the anonymous key and the user's access token, both from the
-- environment so that no token lands on a command line.
dofile(os.getenv("BENCH_LUA_DIR") .. "/report.lua")

wrk.method = "GET"
wrk.headers["apikey"] = os.getenv("BENCH_ANON_KEY")
wrk.headers["Authorization"] = "Bearer " .. os.getenv("BENCH_ACCESS_TOKEN")
wrk.headers["Accept"] = "application/json"
