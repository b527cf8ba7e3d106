set(LUMICAST_WARNINGS -Wall -Wextra -Werror)
