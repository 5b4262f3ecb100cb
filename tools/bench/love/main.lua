-- The same frame the game draws, drawn by LÖVE 11: the scene that the game's
-- measuring window wrote (tools/bench/scene.h), redrawn whole 60 times a
-- second. It reports like the other window programs of the benchmarks:
-- first_present_ns, then the CPU and wall time per frame after a warm-up.
-- Paced at 60 frames a second as the game is: a virtual display's vsync
-- holds nothing back, and unpaced LÖVE would draw as fast as it can.
--
--   love tools/bench/love SCENE_DIR [FRAMES] [WARMUP]
local dir, frames, warmup
local items, clear = {}, {1, 1, 1}
local count, cpu0, wall0 = 0, 0, 0

local function readFile(path)
    local f = assert(io.open(path, "rb"))
    local data = f:read("*a")
    f:close()
    return data
end

local function image(file, cache)
    if not cache[file] then
        local bytes = love.filesystem.newFileData(readFile(dir .. "/" .. file), file)
        cache[file] = love.graphics.newImage(love.image.newImageData(bytes))
    end
    return cache[file]
end

function love.load(args)
    dir = args[1]
    frames = tonumber(args[2] or "600")
    warmup = tonumber(args[3] or "60")
    local images, fonts, fontFile = {}, {}, nil
    for line in readFile(dir .. "/scene.txt"):gmatch("[^\n]+") do
        local kind = line:match("^(%S+)")
        if kind == "window" then
            local w, h = line:match("^window (%d+) (%d+)")
            love.window.setMode(tonumber(w), tonumber(h), {vsync = 1, resizable = true})
        elseif kind == "clear" then
            local r, g, b = line:match("^clear (%d+) (%d+) (%d+)")
            clear = {r / 255, g / 255, b / 255}
        elseif kind == "font" then
            fontFile = line:match("^font (.+)$")
        elseif kind == "image" then
            local f, x, y, w, h, ox, oy, a, alpha, fx, fy =
                line:match("^image (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) (%S+)")
            local img = image(f, images)
            local sx, sy = tonumber(w) / img:getWidth(), tonumber(h) / img:getHeight()
            if fx == "1" then sx = -sx end
            if fy == "1" then sy = -sy end
            -- Turned about the origin point, as the game turns its pictures.
            items[#items + 1] = {kind = "image", img = img, x = x + ox, y = y + oy, r = math.rad(tonumber(a)),
                                 sx = sx, sy = sy, ox = ox / math.abs(sx), oy = oy / math.abs(sy), a = tonumber(alpha)}
        elseif kind == "text" then
            local px, r, g, b, alpha, x, y, text = line:match('^text (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) "(.*)"$')
            px = tonumber(px)
            if not fonts[px] then
                fonts[px] = love.graphics.newFont(love.filesystem.newFileData(readFile(fontFile), "font.ttf"), px)
            end
            items[#items + 1] = {kind = "text", font = fonts[px], text = text, x = tonumber(x), y = tonumber(y),
                                 colour = {r / 255, g / 255, b / 255, tonumber(alpha)}}
        elseif kind == "rect" then
            local x, y, w, h, r, g, b, alpha = line:match("^rect (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) (%S+) (%S+)")
            items[#items + 1] = {kind = "rect", x = tonumber(x), y = tonumber(y), w = tonumber(w), h = tonumber(h),
                                 colour = {r / 255, g / 255, b / 255, tonumber(alpha)}}
        end
    end
end

function love.draw()
    love.graphics.clear(clear[1], clear[2], clear[3])
    for _, it in ipairs(items) do
        if it.kind == "image" then
            love.graphics.setColor(1, 1, 1, it.a)
            love.graphics.draw(it.img, it.x, it.y, it.r, it.sx, it.sy, it.ox, it.oy)
        elseif it.kind == "text" then
            love.graphics.setColor(it.colour)
            love.graphics.setFont(it.font)
            love.graphics.print(it.text, it.x, it.y)
        else
            love.graphics.setColor(it.colour)
            love.graphics.rectangle("fill", it.x, it.y, it.w, it.h)
        end
    end
end

-- Counted after each frame shown: the frame before this one has been presented.
function love.update()
    count = count + 1
    if count == 2 then
        print(string.format("first_present_ns %d", math.floor(love.timer.getTime() * 1e9)))
        print("first_present_flushed 1")
        io.stdout:flush()
    end
    if count == warmup + 1 then cpu0, wall0 = os.clock(), love.timer.getTime() end
    if count >= frames + 1 then
        local measured = frames - warmup
        print(string.format("measured_frames %d", measured))
        print(string.format("cpu_ns_per_frame %d", math.floor((os.clock() - cpu0) / measured * 1e9)))
        print(string.format("wall_ns_per_frame %d", math.floor((love.timer.getTime() - wall0) / measured * 1e9)))
        io.stdout:flush()
        love.event.quit()
    end
end

-- LÖVE's own loop, with one sleep to the next 60th of a second in place of
-- waiting for a vsync that a virtual display never gives.
function love.run()
    if love.load then love.load(love.arg.parseGameArguments(arg), arg) end
    love.timer.step()
    local step, due = 1 / 60, love.timer.getTime()
    return function()
        love.event.pump()
        for name, a, b, c, d, e, f in love.event.poll() do
            if name == "quit" then return a or 0 end
            love.handlers[name](a, b, c, d, e, f)
        end
        love.timer.step()
        love.update(love.timer.getDelta())
        if love.graphics.isActive() then
            love.graphics.origin()
            love.draw()
            love.graphics.present()
        end
        due = due + step
        local now = love.timer.getTime()
        if due > now then love.timer.sleep(due - now) else due = now end
    end
end
