# The engine's modules, each with the modules it may include and link, lowest first. The build
# makes one library of each (CMakeLists.txt), and tests/layout/check_engine_includes.cmake checks
# every include against the same table.
set(MURK_ENGINE_MODULES base files store time scene gpu animation audio input physics navigation
    render ui device packages runner window)
set(allowed_base "")
set(allowed_files base)
set(allowed_store base files)
set(allowed_time base)
set(allowed_scene base files time)
set(allowed_gpu base)
set(allowed_animation base scene time)
set(allowed_audio base files scene time)
set(allowed_input base scene time)
set(allowed_physics base scene time)
set(allowed_navigation base files physics scene time)  # obstacles give the bake their colliders
set(allowed_render base gpu scene time)
set(allowed_ui base gpu input scene store time)
set(allowed_device base files scene store time)
set(allowed_packages base files navigation physics render scene time ui)
set(allowed_runner audio base device files input render scene store time ui)
set(allowed_window audio base device files input navigation physics render runner scene store time ui)
