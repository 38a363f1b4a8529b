# The balance simulation on the fixture tables: it exits 0 and says nothing on
# standard error (a sanitizer report would), prints every part of its report,
# fights every enemy card's battle to its end and books what it cost and paid,
# prints the same report for the same seed and another for another seed,
# writes nothing outside its output, warns about the table mistakes the game
# loads but misplays, and stops on a table the game refuses.
#
#   cmake -DTOOL=… -DFIXTURES=tests/fixtures -DWORK=<scratch dir> -P 模拟报告Test.cmake

cmake_minimum_required(VERSION 3.25)

set(failures 0)
macro(fail message)
  message(SEND_ERROR "${message}")
  math(EXPR failures "${failures} + 1")
endmacro()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
# Whatever the tool might take for the player's directories is empty and stays
# so; the scratch folder of the battles' saves is gone when the tool ends.
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_DATA_HOME} "${WORK}/home/data")
set(ENV{XDG_CONFIG_HOME} "${WORK}/home/config")
file(MAKE_DIRECTORY "${WORK}/tmp")
set(ENV{TMPDIR} "${WORK}/tmp")

# Runs the tool on the tables in DIR for DAYS days; sets out, err, rc.
function(simulate dir days)
  execute_process(COMMAND "${TOOL}" --resources "${dir}" --colonies 3 --days ${days} --slimes 5 ${ARGN}
    OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE r)
  set(out "${o}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
  set(rc "${r}" PARENT_SCOPE)
endfunction()

function(expect_clean_run what)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    fail("${what}: exit ${rc}, standard error:\n${err}")
  endif()
endfunction()

# ---- the report on the fixture tables
simulate("${FIXTURES}" 40 --seed 5)
expect_clean_run("fixture tables")
set(first "${out}")
foreach(line
    "^gelhold_simulate: 3 colonies, 40 days, seed 5, tables from "
    "\nTable warnings: 1\n  技能 group 1 skill 5 黑暗: the description shows the Latin letters \"n\"\n"
    "\nLevel-1 slimes of ten equal talents \\(mean, min-max over 5 slimes each\\):\n"
    "\n  0  天赋0 +绿色 +4200.0 4200-4200 "
    "\n  20 天赋20 +白色 "
    "\n3 colonies over 40 days\\."
    "\n +1 +100% +10.0 +1000 +1000 +100 +0.0  沼泽 100% +0.400 +2.00\n"
    "\n +7 +[0-9]+%"
    "\n +14 +[0-9]+%"
    "\n +21 +[0-9]+%"
    "\n +30 +[0-9]+%"
    "\n +40 +[0-9]+%"
    "\nPer colony: [0-9.]+ cards turned, [0-9.]+ migrations, "
    "\n  gems +[0-9.]+%"
    "\n  enemy +[0-9.]+%\n"
    "\nEnemy cards:\n"
    "\n  enemy rules picked: r0 "
    "\nBattles, one on every enemy card, on the game's battle panel \\(templates from [^\n]+/data\\)")
  if(NOT out MATCHES "${line}")
    fail("the report lacks /${line}/:\n${out}")
  endif()
endforeach()

# Every battle ends, most are won and each won battle pays its enemies'
# essence (at least 5 each in the fixture table).
if(first MATCHES "\n  ([0-9]+) battles: ([0-9]+) won, ([0-9]+) lost, ([0-9]+) cut off after [0-9]+ frames[;] ([0-9]+) slimes lost, ([0-9]+) essence won[;] [0-9]+ frames a battle that ended\n")
  set(battles ${CMAKE_MATCH_1})
  set(won ${CMAKE_MATCH_2})
  set(lost ${CMAKE_MATCH_3})
  set(cut ${CMAKE_MATCH_4})
  set(essence ${CMAKE_MATCH_6})
  math(EXPR ended "${won} + ${lost}")
  math(EXPR paid "${won} * 5")
  if(NOT cut EQUAL 0 OR NOT ended EQUAL battles OR NOT won GREATER lost OR essence LESS paid)
    fail("battles on the fixture tables: ${battles} fought, ${won} won, ${lost} lost, ${cut} cut off, ${essence} essence won")
  endif()
else()
  fail("the report lacks the battle line:\n${first}")
endif()

simulate("${FIXTURES}" 40 --seed 5)
if(NOT out STREQUAL first)
  fail("seed 5 gave two different reports:\n${first}\n----\n${out}")
endif()
simulate("${FIXTURES}" 40 --seed 6)
expect_clean_run("seed 6")
string(REPLACE "seed 5" "seed 6" renamed "${first}")
if(out STREQUAL renamed)
  fail("seeds 5 and 6 played the same colonies")
endif()

file(GLOB_RECURSE written "${WORK}/home/*")
if(written)
  fail("the simulation wrote into the player's directories: ${written}")
endif()
file(GLOB left LIST_DIRECTORIES true "${WORK}/tmp/*")
if(left)
  fail("the simulation left scratch files behind: ${left}")
endif()

# ---- table mistakes the game loads: one edit of the fixture tables each
# (table|text|replacement|warning); a ";" of a warning is written [;], which
# both keeps the case one list element and matches the semicolon.
set(cases
  "翻牌|概率=\"0.25\"|概率=\"0.2\"|翻牌 card difficulties: the weights add up to 0.949999988 in single precision[;] a roll above that draws nothing"
  "抽卡|天赋=\"2\" 概率=\"0.5\"|天赋=\"2\" 概率=\"0.7\"|抽卡 offer 0 talents: the weights add up to 1.20000005[;] the draw reaches 1 at talent 2"
  "敌人|最终值=\"100\"|最终值=\"10\"|敌人 rule 1 \\(敌人最终值 10\\) is never picked: rule 0 before it takes every value up to 10"
  "技能|恢复n点生命|恢复n点HP|技能 group 1 skill 0 生命: the description shows the Latin letters \"HP\"")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 table)
  list(GET parts 1 from)
  list(GET parts 2 to)
  list(GET parts 3 expected)
  set(dir "${WORK}/tables-${table}")
  file(COPY "${FIXTURES}/xml" DESTINATION "${dir}")
  file(READ "${dir}/xml/${table}.xml" text)
  string(REPLACE "${from}" "${to}" edited "${text}")
  if(edited STREQUAL text)
    fail("${table}: the fixture holds no ${from} to edit")
  endif()
  file(WRITE "${dir}/xml/${table}.xml" "${edited}")
  # The warnings come from the tables alone: a few days do.
  simulate("${dir}" 3)
  expect_clean_run("${table} edited")
  if(NOT out MATCHES "\n  ${expected}")
    fail("${table} with ${to}: no warning /${expected}/:\n${out}")
  endif()
endforeach()

# ---- a table the game refuses stops the tool with the game's message
set(dir "${WORK}/tables-missing")
file(COPY "${FIXTURES}/xml" DESTINATION "${dir}")
file(REMOVE "${dir}/xml/敌人.xml")
simulate("${dir}" 3)
if(rc EQUAL 0 OR NOT err MATCHES "^gelhold_simulate: 找不到资源“xml/敌人”")
  fail("a missing table: exit ${rc}, standard error:\n${err}")
endif()

# Names the rules look up, misspelt: refused at start-up (table|text|replacement|message).
set(refusals
  "地形|食物牌概率|食物牌慨率|第 2 个属性 食物牌慨率=\"[0-9.]+\"：应为卡牌种类之一"
  "天赋|寒冰元素=\"0-0\" 火焰元素=\"0-0\"|火焰元素=\"0-0\" 寒冰元素=\"0-0\"|火焰元素=\"0-0\"：应为成长 寒冰元素")
foreach(case IN LISTS refusals)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 table)
  list(GET parts 1 from)
  list(GET parts 2 to)
  list(GET parts 3 expected)
  set(dir "${WORK}/refused-${table}")
  file(COPY "${FIXTURES}/xml" DESTINATION "${dir}")
  file(READ "${dir}/xml/${table}.xml" text)
  string(REPLACE "${from}" "${to}" edited "${text}")
  file(WRITE "${dir}/xml/${table}.xml" "${edited}")
  simulate("${dir}" 3)
  if(rc EQUAL 0 OR NOT err MATCHES "${expected}")
    fail("${table} with ${to}: exit ${rc}, standard error:\n${err}")
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} check(s) failed")
endif()
