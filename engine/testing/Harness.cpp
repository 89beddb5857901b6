namespace eng_testing_placeholder {}
