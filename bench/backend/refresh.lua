-- Token refresh. Refresh tokens rotate, so every request presents a token never used before:
-- the tokens come from a file, one a line, and wrk's threads take alternate lines so no token is
-- presented twice. Running out sends an empty token, which the backend refuses (counted as a
-- status error by wrk and reported by the driver as exhausted).
dofile(os.getenv("BENCH_LUA_DIR") .. "/report.lua")

local thread_count = 0
function setup(thread)
  thread:set("thread_index", thread_count)
  thread_count = thread_count + 1
end

local tokens = {}
local next_token = 1
local headers = {
  ["apikey"] = os.getenv("BENCH_ANON_KEY"),
  ["Content-Type"] = "application/json",
}

function init(args)
  local file = assert(io.open(args[1], "r"))
  local threads = tonumber(args[2])
  local line_number = 0
  for line in file:lines() do
    if line_number % threads == thread_index then tokens[#tokens + 1] = line end
    line_number = line_number + 1
  end
  file:close()
end

function request()
  local token = tokens[next_token] or ""
  next_token = next_token + 1
  return wrk.format("POST", wrk.path, headers, '{"refresh_token":"' .. token .. '"}')
end
