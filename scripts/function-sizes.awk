# Prints "FILE:LINE: NAME is N lines" for every function definition longer
# than max (set with -v max=N). The sources are clang-formatted, so a
# definition at namespace scope starts at column 0 and its body ends with
# the first "}" at column 0; member functions defined inside a class body
# are left out (they are the short inline ones).
FNR == 1 { header = 0; body = 0 }
!body && !header && /^[A-Za-z_~].*\(/ && !/^(namespace|class|struct|enum|union|using|typedef|extern|return)\>/ && !/;[ \t]*(\/\/.*)?$/ {
    header = FNR; name = $0
}
header && !body {
    if (/^[ \t]*$/ || /;[ \t]*(\/\/.*)?$/) { header = 0; next }
    if (/\{[ \t]*$/) body = 1
    next
}
body && /^\}/ {
    length_ = FNR - header + 1
    if (length_ > max) {
        sub(/\(.*/, "", name); sub(/.*[ *&]/, "", name)
        printf "%s:%d: %s is %d lines\n", FILENAME, header, name, length_
    }
    header = 0; body = 0
}
