-- The LÖVE program of the benchmarks: the window opens at the scene's size.
function love.conf(t)
    t.identity = "trickrooms-bench"
    t.window.title = "love"
    t.window.vsync = 1
    t.window.resizable = true
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.audio = false
    t.modules.sound = false
end
