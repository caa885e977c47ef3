# Prints "FILE:LINE: ROOM includes UPPER" for every #include in src/ that
# points up or sideways in the room order: a room may include its own
# headers and those of the rooms below it, nothing else.
function room(path) {
    if (path ~ /^platform\/backend\/[^\/]+\//) { split(path, p, "/"); return p[1] "/" p[2] "/" p[3] }
    if (path ~ /^platform\/[^\/]+\//) { split(path, p, "/"); return p[1] "/" p[2] }
    if (path ~ /^[^\/]+\//) { split(path, p, "/"); return p[1] }
    return ""
}
BEGIN {
    below["platform/gfx"] = ""
    below["platform/ui"] = "platform/gfx"
    below["platform/backend/headless"] = "platform/ui platform/gfx"
    below["platform/backend/gtk"] = "platform/ui platform/gfx"
    # The web backend is the headless screen and queue presented in a page.
    below["platform/backend/web"] = "platform/backend/headless platform/ui platform/gfx"
    below["platform/ole"] = "platform/ui platform/gfx"
    below["resources"] = "platform/ui platform/gfx"
    below["catalogue"] = ""
    below["model"] = "catalogue resources platform/ui platform/gfx"
    below["export"] = "model catalogue resources platform/ui platform/gfx"
    below["persist"] = "export model catalogue resources platform/ui platform/gfx"
    below["view"] = "persist export model catalogue resources platform/ui platform/gfx"
    below["control"] = "view persist export model catalogue resources platform/ole platform/ui platform/gfx"
}
FNR == 1 { path = FILENAME; sub(/^src\//, "", path); self = room(path) }
/^#include "/ {
    target = $2; gsub(/"/, "", target)
    other = room(target)
    if (other == "" || other == self) next
    if (!(self in below)) { printf "%s:%d: %s is not a room of the layer table\n", FILENAME, FNR, self; next }
    if (index(" " below[self] " ", " " other " ") == 0)
        printf "%s:%d: %s includes %s, which is not below it\n", FILENAME, FNR, self, target
}
