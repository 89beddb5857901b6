// Registers every component type of the game with the scene registry.
namespace game_placeholder {}
