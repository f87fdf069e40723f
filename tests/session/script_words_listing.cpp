// Prints the script's words as the program spells them, one "kind word" a line (command, key or
// argument), for the model check to hold its own script language against.
#include <iostream>

#include "session/script_words.h"

int main() {
  namespace word = script_word;
  for (const std::string_view command : word::Commands) std::cout << "command " << command << '\n';
  for (const GameKey& key : GameKeys) std::cout << "key " << key.word << '\n';
  for (const std::string_view argument : {word::On, word::Off, word::Yes, word::No, word::Ask, word::None}) {
    std::cout << "argument " << argument << '\n';
  }
  return std::cout ? 0 : 1;
}
